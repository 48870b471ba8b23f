#pragma once
// Opens the handheld database for one operation and closes it again, even when
// the open failed (Close ends the bracket Open began).
#include "DbAccess.h"

class DbBracket {
  public:
    DbBracket() : open_(CDbAccess::GetInstance().Open() != 0) {}
    ~DbBracket() { CDbAccess::GetInstance().Close(); }
    DbBracket(const DbBracket&) = delete;
    DbBracket& operator=(const DbBracket&) = delete;
    bool open() const { return open_; }
    CDbAccess& db() const { return CDbAccess::GetInstance(); }

  private:
    bool open_;
};
