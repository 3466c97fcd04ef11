// A UUID source for tests: gives `uuid` with `status` on every call and counts the calls.
#pragma once

#include "platform/Uuid.h"

namespace tessel::test {

class FixedUuidSource final : public UuidSource {
 public:
  FixedUuidSource() = default;
  explicit FixedUuidSource(Uuid fixed) : uuid(fixed) {}

  UuidStatus Create(Uuid& out) override {
    ++calls;
    out = uuid;
    return status;
  }

  Uuid uuid;
  UuidStatus status = kUuidOk;
  int calls = 0;
};

}  // namespace tessel::test
