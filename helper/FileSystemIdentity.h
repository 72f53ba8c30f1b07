#pragma once

#include "helper/CallerIdentity.h"

#include <sys/types.h>
#include <vector>

namespace fw {

// While it lives, the files the calling thread opens, creates or lists are reached with the rights of
// one user (file-system uid and gid, supplementary groups) instead of the helper's: a root helper that
// opens a path a caller named gets exactly what that caller could open itself, no more. Linux keeps
// these credentials per thread, so other threads of the helper keep theirs.
//
// Nothing changes when the helper does not run as root or acts for root (CallerIdentity::needsSwitch()).
class FileSystemIdentity final
{
public:
    explicit FileSystemIdentity(const CallerIdentity& user);
    ~FileSystemIdentity();
    FileSystemIdentity(const FileSystemIdentity&) = delete;
    FileSystemIdentity& operator=(const FileSystemIdentity&) = delete;

    // False when the switch failed; the thread then has its own rights back and must not touch the
    // user's files.
    bool isValid() const { return m_valid; }

private:
    void restore();

    bool m_switched = false;
    bool m_valid = true;
    gid_t m_ownGid = 0;
    std::vector<gid_t> m_ownGroups;
};

} // namespace fw
