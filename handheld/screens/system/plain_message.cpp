#include "plain_message.h"

#include "message_box.h"

void ShowPlainMessage(const QString& text)
{
    qv::MessageRequest request;
    request.text = text;
    request.icon = qv::MsgIcon::None;
    qv::showMessage(request);
}
