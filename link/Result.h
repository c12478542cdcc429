#pragma once
// The result of a device operation, an exchange or a procedure. The values
// are the protocol's: 0 for success, 1 for failure or refusal.

namespace krv {

enum class [[nodiscard]] Result : int{Ok = 0, Failed = 1};

} // namespace krv
