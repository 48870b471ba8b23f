#pragma once
// The port settings of a VF-channel record as the result window labels them,
// and the texts it hands the report through TShareData, worked out without a
// window. The labels are known by their object names: the analogue notebook
// page "AA" (tabs ts_AA_s / ts_AA_r, pairs lblAAsN caption / lblAArN value),
// the "D" page (tabs ts_A_out_in with lblA1..lblA6, odd captions and even
// values, and ts_D_out_in with pairs lbldsN / lbldrN, N 1-12).
#include "u_display_records.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace vf_result {

enum class PortPage { AA = 0, D = 1 };

struct PortView {
    PortPage page = PortPage::AA;
    QString aTab, dTab; // captions of ts_A_out_in and ts_D_out_in
    bool aTabVisible = true;
    bool aTabSecond = false;          // ts_A_out_in after ts_D_out_in, which is shown
    std::map<QString, QString> texts; // every port label, by object name
    std::map<QString, bool> visible;
};

// The form's own caption of a port label or tab (empty for value labels).
QString PortDesignCaption(const QString& name);
// Every port label name, in form order.
const std::vector<QString>& PortLabelNames();

// The labels of function codes 0-7 under the description key.
PortView BuildPorts(const dv::TStr_4710_result& r, int function, const QString& descKey);

// The receive input impedance: "高阻" or "HI-Z" in the key's language when
// stored as either word; other stored texts as they are. Any other key gives
// `previous` for those two words.
QString ReceiveImpedanceText(const QString& stored, const QString& descKey, const QString& previous);

// Settings label pairs of the report slots 0-13, caption then value.
extern const std::array<const char*, 14> kSettingSlotNames;

// The report texts: slots 0-13 the settings pairs, 18 onward the port pairs,
// 48 and 49 the port tab captions with ":", and the count. `caption` gives
// the current text of a label or tab sheet by object name.
dv::TShareData BuildReportSlots(int function, int frameCode,
                                const std::function<QString(const QString& name)>& caption);

} // namespace vf_result
