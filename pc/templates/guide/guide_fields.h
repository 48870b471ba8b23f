#pragma once
// Which field of the template guide stands for which template key: one table
// per page, used both ways. Filling a page (on show, "取消修改(C)", "ITU值(D)")
// turns key values into field texts and check states; building the template
// turns them back, adds the counts and flags computed from them, and the
// preview hands a page's masks to the viewer. The fields are reached through
// TGuideControls, so all of it runs without a window.
#include "u_RWTemplate.h"

#include <QString>

#include <span>
#include <variant>

// How a field shows its key.
enum class GuideFieldKind {
    Decimal,     // a double as its shortest text
    WholeNumber, // an integer in decimal digits
    Text,        // unchanged; a list's count key is filled when built
    Flag,        // a check box, checked when the key is not 0; 1 or 0
    JudgeFlag,   // a check box over judge_type: checked when not 1; 2 or 1
};

// What a number field's text that is no number (empty, "-", ".") gives.
enum class GuideNoNumber { KeyDefault, Zero };

using GuideKeyRef = std::variant<int*, double*, QString*>;

struct GuideField {
    const char* control; // the field's name on the form
    GuideFieldKind kind;
    GuideKeyRef (*key)(TTemplate&);
    // A list's count key ("_point_num" of a mask, "_sum" of test points) and
    // the separator it counts at; nullptr and 0 for other fields.
    GuideKeyRef (*count)(TTemplate&) = nullptr;
    char separator = 0;
    GuideNoNumber noNumber = GuideNoNumber::KeyDefault;
};

// The fields of page 0..11 in the order they are filled.
std::span<const GuideField> GuidePageFields(int page);
// The key table's entry of the field's key (section, key, default).
const TemplateKey& GuideFieldKey(const GuideField& field);

// The ID of every template the guide writes.
inline constexpr const char* kGuideTemplateId = "C3B67F52-18B9-458E-8735-0F32ECA1EA38";

// A key value as a field shows it: the shortest text that reads back to the
// same value, '.' as the point, no exponent for ordinary values (0.6, -65,
// 65535).
QString GuideNumberText(double value);
// A field's text as a key value; `fallback` for a text that is no number.
double GuideTextNumber(const QString& text, double fallback);
int GuideTextWholeNumber(const QString& text, int fallback);

// The guide's fields by name, as the rules see them.
class TGuideControls {
  public:
    virtual ~TGuideControls() = default;
    virtual QString FieldText(const char* control) const = 0;
    virtual void SetFieldText(const char* control, const QString& text) = 0;
    virtual bool FieldChecked(const char* control) const = 0;
    virtual void SetFieldChecked(const char* control, bool checked) = 0;
};

// Sets the fields of one page from the template. Page 1 first checks
// "定制测试点" (chk_level_pt): the 65535 rule of the transmit fields unchecks
// it again, so the page looks as it did when the template was opened.
// `withName` false leaves edt_template_name alone.
void FillGuidePage(TGuideControls& controls, TTemplate from, int page, bool withName = true);
// Copies the fields of one page into the template with what follows from
// them: list counts, test-point series and modes, judge types, the transmit
// point of the level page and the noise method's "包含临界值".
void ReadGuidePage(const TGuideControls& controls, TTemplate& into, int page);
// Every page, then in use, the guide's ID and the time of the change (a
// date-time number). `template_type` and the level's lower limits stay.
void BuildGuideTemplate(const TGuideControls& controls, TTemplate& into, double now);
// What the viewer is given for a page with masks: each mask with its count
// and the "包含临界值" of its section, converted as when building. The
// viewer's item (and draw type) is page - 1. False for a page without masks.
bool FillGuidePreview(const TGuideControls& controls, TTemplate current, int page, TTemplate& view);
