#pragma once
// What the upload and record-writer benchmarks share: a running VYRK-7340
// with stored records (made by hh_fixture, started as tests/e2e starts it),
// copies of the upload areas a real upload filled, and the writer run on them.
#include "handheld_process.h"
#include "pty_cable.h"

#include "u_upload_areas.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bench {

// A handheld child process on a folder of `records` stored records, its TCP
// link on a free loopback port and, with a cable, its serial link on end 0.
struct Handheld {
    Handheld(int records, e2e::PtyCable* cable);
    QTemporaryDir dir;
    e2e::HandheldProcess process;
    int records = 0;
    QString error; // empty when it runs
};

// The upload areas as an upload left them (the records and their event data).
struct UploadedSlots {
    std::unique_ptr<TRecordSlots> records = std::make_unique<TRecordSlots>();
    std::unique_ptr<TGraphSlots> graphs = std::make_unique<TGraphSlots>();
    std::size_t count = 0;
    void TakeFromUpload();
};

// Sets the link state an upload from a model-34 handheld leaves (model,
// byte order, software version 1.0) for a writer run outside an upload.
void SetModel34LinkState();

} // namespace bench
