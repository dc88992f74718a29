#pragma once

#include <QString>

// The mark of the running instance: a lock file beside the database, held from
// the first successful check until the process ends. A lock left behind by a
// process that is no longer running does not count.
namespace InstanceLock {

// True when this process is the program's only running instance (it takes the
// lock at the first call and keeps it); false when another process holds it.
bool acquire(const QString& lockFile);
// Lets the lock go (tests; the end of the process does it otherwise).
void release();

} // namespace InstanceLock
