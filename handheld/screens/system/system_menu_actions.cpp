/*
 * Carries out the system menu's two immediate actions, each behind a yes/no box: replacing the
 * database with its factory backup, and running the touch-screen calibration program. The restore
 * checks the backup, holds the database through DatabaseHold so that every exit path releases it,
 * copies the file with copyFileSafely and syncs the application folder. The calibration starts the
 * program the board settings name and blocks until it exits.
 */
#include "system_menu_actions.h"

#include "CQVMessageBox.h"
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "app_home.h"
#include "board_setup.h"
#include "globals.h"
#include "plain_message.h"
#include "safe_copy.h"
#include "string_table.h"

#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int kStrAttention = 252;
constexpr int kStrConfirmCalibrate = 493;
constexpr int kStrConfirmRestore = 494;
constexpr int kStrDone = 515;
constexpr int kYesNo = 0;
constexpr int kOkOnly = 1;
constexpr int kIconInfo = 0;
constexpr int kIconQuestion = 1;
constexpr int kIconError = 3;

// Holds the database for as long as it lives.
class DatabaseHold {
  public:
    // Hold() counts as held only when it returns exactly 1, and only then does the destructor
    // close the database. An early return after a failed copy therefore still releases it.
    DatabaseHold() : held_(CDbAccess::GetInstance().Hold() == 1) {}
    ~DatabaseHold()
    {
        if (held_)
            CDbAccess::GetInstance().Close();
    }
    DatabaseHold(const DatabaseHold&) = delete;
    DatabaseHold& operator=(const DatabaseHold&) = delete;
    bool held() const { return held_; }

  private:
    bool held_;
};

} // namespace

// The existence check and CheckDatabaseFile come before the hold, so a missing or unusable backup
// fails without the database being held. Every failure returns false. The missing-file branch
// writes its own text, and only when error is non-null.
bool RestoreFactoryDatabase(QString* error)
{
    const QString backup =
        qv::homePath(QString::fromLatin1(kBackupFolder) + QLatin1Char('/') + g_databaseFileName);
    const QString database = qv::homePath(g_databaseFileName);
    if (!QFileInfo::exists(backup)) {
        if (error)
            *error = QStringLiteral("%1: no factory copy").arg(backup);
        return false;
    }
    // A copy that cannot serve never takes the place of the database.
    if (!CheckDatabaseFile(backup, error))
        return false;
    DatabaseHold hold;
    if (!hold.held()) {
        if (error)
            *error = CDbAccess::LastError();
        return false;
    }
    if (!qv::copyFileSafely(backup, database, error))
        return false;
    qv::syncFolder(qv::appHome());
    return true;
}

void ConfirmAndRestoreFactoryDatabase()
{
    // Only a result of 1 from the yes/no box goes on; any other result cancels without a message.
    if (DoMessageBox(LoadStringById(kStrAttention), LoadStringById(kStrConfirmRestore), kYesNo,
                     kIconQuestion) != 1)
        return;
    QString why;
    if (RestoreFactoryDatabase(&why))
        DoMessageBox(LoadStringById(kStrAttention), LoadStringById(kStrDone), kOkOnly, kIconInfo);
    else
        DoMessageBox(LoadStringById(kStrAttention), why, kOkOnly, kIconError);
}

void ConfirmAndCalibrateTouchScreen()
{
    if (DoMessageBox(LoadStringById(kStrAttention), LoadStringById(kStrConfirmCalibrate), kYesNo,
                     kIconQuestion) != 1)
        return;
    const QString program = ReadTouchCalibrateProgram();
    // An empty setting means there is no program to run, so a fixed diagnostic is shown instead.
    if (program.isEmpty()) {
        ShowPlainMessage(QStringLiteral("TouchCalibrate == NULL"));
        return;
    }
    // The program itself, no shell: the setting can name nothing but a program.
    QProcess calibration;
    calibration.setProgram(program);
    calibration.start();
    // waitForStarted uses Qt's default 30-second limit, so a program that cannot start is reported
    // rather than waited on forever.
    if (!calibration.waitForStarted()) {
        ShowPlainMessage(QStringLiteral("instance == NULL"));
        return;
    }
    // The calibration takes the screen until it ends.
    calibration.waitForFinished(-1);
}
