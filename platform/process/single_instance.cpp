#include "single_instance.h"

#include <QLockFile>

namespace qv {

SingleInstance::SingleInstance(const QString& dir, const QString& name)
    : lock_(std::make_unique<QLockFile>(dir + QLatin1Char('/') + name + QStringLiteral(".lock")))
{
    // A lock left by a crashed process is taken over (QLockFile checks the pid).
    lock_->setStaleLockTime(0);
    acquired_ = lock_->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace qv
