#pragma once
// A program runs once per home folder: a lock file stands in for a named mutex.
// The lock is held until the object is destroyed or the process ends.
#include <QString>

#include <memory>

class QLockFile;

namespace qv {

class SingleInstance {
public:
    // name: lock name, e.g. "QuorvanePro"; dir: where the lock file lives.
    SingleInstance(const QString& dir, const QString& name);
    ~SingleInstance();
    // False when another live process holds the lock.
    bool acquired() const { return acquired_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};

} // namespace qv
