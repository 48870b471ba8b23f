#include "pcm_set_base_model.h"

#include "setting_texts.h"

namespace {

constexpr std::uint8_t kFasErrors = 1;
constexpr std::uint8_t kErrorsOff = 2;
constexpr std::uint8_t kNoAlarm = 0;

} // namespace

void PcmSetBaseModel::UpdateControls()
{
    LineSetBaseModel::UpdateControls();
    alarmType_ = vf_.GetAlarmType();
    ShowAlarm();
}

void PcmSetBaseModel::ShowAlarm()
{
    // A value outside the table leaves the caption as it was.
    const QString text = viewset::AlarmTypeText(alarmType_);
    if (!text.isEmpty())
        MutableControls().SetText(kAlarm, text);
}

void PcmSetBaseModel::ResetWordsAndErrors()
{
    vf_.ApplyFrameWords(0);
    vf_.ApplyTs16Settings(0);
    vf_.SetErrorMode(kErrorsOff);
}

void PcmSetBaseModel::AfterFrameType()
{
    // Without CRC-4 only FAS errors can be inserted.
    const int frame = FrameStructure();
    if ((frame == 1 || frame == 4) && vf_.GetErrorType() != kFasErrors)
        vf_.SetErrorType(kFasErrors);
    // Even the same framing sets back what depends on it.
    ResetWordsAndErrors();
    alarmType_ = kNoAlarm;
    vf_.SetAlarmType(kNoAlarm);
    ShowAlarm();
}

bool PcmSetBaseModel::OnAlarm(SetupPopups& popups)
{
    const std::optional<int> v = popups.Choose({SetupChoice::IntertAlarn, alarmType_, FrameStructure()});
    if (!v)
        return false;
    alarmType_ = static_cast<std::uint8_t>(*v);
    ShowAlarm();
    ResetWordsAndErrors();
    vf_.SetAlarmType(alarmType_);
    return true;
}

bool PcmSetBaseModel::HasTestContentPage() const
{
    // Loss of signal, AIS and loss of frame send no test content.
    return alarmType_ < 1 || alarmType_ > 3;
}
