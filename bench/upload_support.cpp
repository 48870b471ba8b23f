/*
 * Starts the benchmark handheld on an optional cable end, copies the upload's global record and
 * event slots, and sets model-34 link globals for writer runs outside an upload.
 */
#include "upload_support.h"

#include "link_globals.h"
#include "u_commfun.h"

namespace bench {

Handheld::Handheld(int count, e2e::PtyCable* cable) : records(count)
{
    if (!dir.isValid()) {
        error = QStringLiteral("no temporary folder");
        return;
    }
    const QString home = dir.path() + QStringLiteral("/vyrk7340");
    // A cable that failed to open stops here, before any handheld home is made.
    if (cable && !cable->ok()) {
        error = cable->why();
        return;
    }
    if (!e2e::MakeHandheldHome(home, 0, &error, count))
        return;
    // Without a cable a null QString is passed as the serial end.
    process.Start(home, 0, cable ? cable->end(0) : QString(), &error);
}

void UploadedSlots::TakeFromUpload()
{
    count = RecordSlots.ReceivedCount;
    *records = RecordSlots;
    *graphs = GraphSlots;
}

void SetModel34LinkState()
{
    MachineType = 34;
    TMscomm_global::SetVersionInfo(10);
}

} // namespace bench
