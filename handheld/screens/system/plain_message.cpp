/*
 * Shows text in the platform's message box with no icon. While the box is up, a temporary
 * application event filter maps the front-panel OK and Back key messages onto its buttons. The
 * recorder wraps the platform's message recorder and reports only the texts of the requests it
 * captured.
 */
#include "plain_message.h"

#include "key_driver.h"
#include "message_box.h"
#include "messages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The platform's box knows nothing of the front-panel keys, which reach it as
// the key message: while it is up, OK presses its default button and Back its
// escape button, as they answer the program's own message box.
class FrontPanelKeysAnswerBoxes final : public QObject {
  public:
    FrontPanelKeysAnswerBoxes()
    {
        // The filter is installed only when an application exists, and removed the same way in the
        // destructor.
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~FrontPanelKeysAnswerBoxes() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    FrontPanelKeysAnswerBoxes(const FrontPanelKeysAnswerBoxes&) = delete;
    FrontPanelKeysAnswerBoxes& operator=(const FrontPanelKeysAnswerBoxes&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const qv::MessageEvent* m = qv::asMessage(e);
        auto* box = qobject_cast<QMessageBox*>(watched);
        // Events for other objects, and other messages, pass on untouched.
        if (!m || !box || m->message != qv::keyMessage())
            return false;
        QAbstractButton* button = nullptr;
        if (m->wParam == qv::KeyOk)
            button = box->defaultButton();
        else if (m->wParam == qv::KeyBack)
            button = box->escapeButton();
        // A box with no default or escape button gets its first button clicked for OK or Back.
        if (!button && (m->wParam == qv::KeyOk || m->wParam == qv::KeyBack) && !box->buttons().isEmpty())
            button = box->buttons().constFirst();
        if (button)
            button->click();
        // Every key message to a box is consumed, including keys other than OK and Back, so none
        // reaches the box itself.
        return true;
    }
};

} // namespace

void ShowPlainMessage(const QString& text)
{
    qv::MessageRequest request;
    request.text = text;
    request.icon = qv::MsgIcon::None;
    // The filter lives only for the showMessage call and is removed when the function returns.
    FrontPanelKeysAnswerBoxes keys;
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
    // The texts come back in the order the requests were recorded.
    for (const qv::MessageRequest& r : impl_->recorder.shown)
        texts << r.text;
    return texts;
}
