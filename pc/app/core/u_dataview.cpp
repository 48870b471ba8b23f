/*
 * Defines the process-wide display records of u_display_records.h and the view's clear step.
 * ClearCurrentRecord resets each record with dv::ClearRecord, except that TPublicInfo keeps its
 * model name and machine type, and PulseMaskScale is not touched. CompactHexText turns a spaced
 * hex dump into one run of digits.
 */
#include "u_dataview.h"

dv::TPublicInfo TPublicInfo;
dv::TSetInfo TSetInfo;
dv::TBasicAnalyse TBasicAnalyse;
dv::TWanrnSecond TWanrnSecond;
dv::TG821Analyse TG821Analyse;
dv::TG826Analyse TG826Analyse;
dv::TDianPing TDianPing;
dv::TBaoWeng TBaoWeng;
dv::TM2100Analyse TM2100Analyse;
dv::TSignalAnalyse TSignalAnalyse;
dv::TEventRecord TEventRecord;
dv::TResult SlaveResult;
dv::TResult MainResult;
dv::TJITTER_PULSE TJITTER_PULSE;
dv::TLevel TLevel;
QString PulseAmplitudeLabel;
dv::TPulseMaskScale PulseMaskScale;
dv::TQv4730_setinnfo TQv4730_setinnfo;
dv::TLine_basic_analysis TLine_basic_analysis;
dv::TTrans_annlysis TTrans_annlysis;
dv::TLink_analysis TLink_analysis;
dv::TGraph TGraph;
dv::TAlarm_analysis TAlarm_analysis;
dv::TLine_BERT TLine_BERT;
dv::TSata_analysis TSata_analysis;
dv::IEC104_Struct IEC104_Struct;
dv::TShareData TShareData;
dv::TStr_4720_result TStr_4720_result;
dv::TStr_4710_result TStr_4710_result;
dv::TStr_4740_result TStr_4740_result;
dv::TStr_6620_result TStr_6620_result;
dv::TStr_4740A_result TStr_4740A_result;
dv::TStr_8810_result TStr_8810_result;
dv::TRayResult RayResult{};

void TDataView::ClearCurrentRecord()
{
    // Model name and machine type stay as the browser left them; everything
    // else may belong to the earlier record.
    const QString modelName = TPublicInfo.model_name;
    // Both values are copied out before the reset, because ClearRecord replaces the whole struct
    // with a default one.
    const std::int32_t machineType = TPublicInfo.machine_type;
    dv::ClearRecord(TPublicInfo);
    TPublicInfo.model_name = modelName;
    TPublicInfo.machine_type = machineType;

    dv::ClearRecord(TSetInfo);
    dv::ClearRecord(TBasicAnalyse);
    dv::ClearRecord(TWanrnSecond);
    dv::ClearRecord(TG821Analyse);
    dv::ClearRecord(TG826Analyse);
    dv::ClearRecord(TDianPing);
    dv::ClearRecord(TBaoWeng);
    dv::ClearRecord(TM2100Analyse);
    dv::ClearRecord(TSignalAnalyse);
    dv::ClearRecord(TEventRecord);
    dv::ClearRecord(SlaveResult);
    dv::ClearRecord(MainResult);
    dv::ClearRecord(TJITTER_PULSE);
    dv::ClearRecord(TLevel);
    PulseAmplitudeLabel.clear();
    dv::ClearRecord(TQv4730_setinnfo);
    dv::ClearRecord(TLine_basic_analysis);
    dv::ClearRecord(TTrans_annlysis);
    dv::ClearRecord(TLink_analysis);
    dv::ClearRecord(TGraph);
    dv::ClearRecord(TAlarm_analysis);
    dv::ClearRecord(TLine_BERT);
    dv::ClearRecord(TSata_analysis);
    dv::ClearRecord(IEC104_Struct);
    // This goes through the shared helper so it empties TShareData the same way as its other
    // callers.
    ClearShareData();
    dv::ClearRecord(TStr_4720_result);
    dv::ClearRecord(TStr_4710_result);
    dv::ClearRecord(TStr_4740_result);
    dv::ClearRecord(TStr_6620_result);
    dv::ClearRecord(TStr_4740A_result);
    dv::ClearRecord(TStr_8810_result);
    RayResult.fill(0);
}

void TDataView::SetModelName(const QString& /*modelName*/) {}

TDataView& GetDataView()
{
    // A function-local static is built on the first call and is the same object on every later
    // call.
    static TDataView view;
    return view;
}

void ClearShareData()
{
    dv::ClearRecord(TShareData);
}

QString CompactHexText(const QString& hexText)
{
    QString rest = hexText.trimmed();
    QString result;
    // The text is cut by position, not at blanks. For "68 0A 0B" the pairs are "68", " 0" (trimmed
    // to "0"), "A " (trimmed to "A"), and the last "0B" is added after the loop, giving "680A0B".
    while (rest.size() > 2) {
        result += rest.left(2).trimmed();
        rest.remove(0, 2);
    }
    return result + rest.trimmed();
}
