// Preloaded into a program under test (LD_PRELOAD) to stand for a disk that fails at commit:
// every fdatasync and fsync answers EIO, as a failing disk or a full one over NFS does. The
// writes before it go through, so the program sees its commit refused at the last step.
#include <errno.h>

int fdatasync(int fd) {
  (void)fd;
  errno = EIO;
  return -1;
}

int fsync(int fd) {
  (void)fd;
  errno = EIO;
  return -1;
}
