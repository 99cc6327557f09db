// ICMP ping and host addresses of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class PingOps {};

}  // namespace util
