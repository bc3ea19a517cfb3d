#include "engine/Handles.h"

#include <cerrno>
#include <unistd.h>

namespace zz {

void UniqueFd::reset(int fd) {
    if (m_fd >= 0 && m_fd != fd)
        ::close(m_fd); // an error here has nothing left to report to
    m_fd = fd;
}

int UniqueFd::Close() {
    const int fd = release();
    if (fd < 0)
        return 0;
    // Linux frees the descriptor even when close() fails, so it is never
    // retried (EINTR included): the number may already be someone else's.
    return ::close(fd) == 0 ? 0 : errno;
}

IconvHandle::~IconvHandle() {
    if (valid())
        iconv_close(m_cd);
}

} // namespace zz
