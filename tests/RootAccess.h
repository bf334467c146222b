// Lets tests of unreadable files run as root too: root reads any file
// whatever its permissions, through two capabilities, which these helpers
// set aside for a while (in this process) or for good (in a child before it
// runs a program). Linux only; elsewhere nothing is set aside.
#pragma once

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace tandrel_test {

#if defined(__linux__)
// The two capabilities that pass over file permissions when reading.
inline bool CapabilityState(__user_cap_data_struct (&data)[2], bool write) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(write ? SYS_capset : SYS_capget, &header, data) == 0;
}
constexpr unsigned kOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
#endif

// While it lives, this process's file permissions hold for it as for any
// user (they already do unless it runs as root).
class CFilePermissionsHold {
public:
  CFilePermissionsHold() {
#if defined(__linux__)
    __user_cap_data_struct data[2] = {};
    if (!CapabilityState(data, false)) return;
    m_savedEffective = data[0].effective;
    data[0].effective &= ~kOverrideBits;
    m_changed = CapabilityState(data, true);
#endif
  }
  ~CFilePermissionsHold() {
#if defined(__linux__)
    if (!m_changed) return;
    __user_cap_data_struct data[2] = {};
    if (!CapabilityState(data, false)) return;
    data[0].effective = m_savedEffective;
    CapabilityState(data, true);
#endif
  }
  CFilePermissionsHold(const CFilePermissionsHold&) = delete;
  CFilePermissionsHold& operator=(const CFilePermissionsHold&) = delete;

private:
  unsigned m_savedEffective = 0;
  bool m_changed = false;
};

// In a child before exec: the program it runs has file permissions hold
// for it, also as root (which would otherwise get the capabilities back).
inline void DropFilePermissionOverrideForGood() {
#if defined(__linux__)
  prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
#endif
}

}  // namespace tandrel_test
