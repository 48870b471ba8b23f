#include "plain_message.h"

#include "message_box.h"

void ShowPlainMessage(const QString& text)
{
    qv::MessageRequest request;
    request.text = text;
    request.icon = qv::MsgIcon::None;
    qv::showMessage(request);
}

struct PlainMessageRecorder::Impl {
    qv::MessageRecorder recorder;
};

PlainMessageRecorder::PlainMessageRecorder() : impl_(std::make_unique<Impl>()) {}

PlainMessageRecorder::~PlainMessageRecorder() = default;

QStringList PlainMessageRecorder::Texts() const
{
    QStringList texts;
    for (const qv::MessageRequest& r : impl_->recorder.shown)
        texts << r.text;
    return texts;
}
