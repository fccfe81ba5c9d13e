// Composite format templates with each kind of argument: any text formats without a fault.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/composite_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto i32 = input.ConsumeIntegral<int32_t>();
  const auto i64 = input.ConsumeIntegral<int64_t>();
  const auto f = input.ConsumeFloatingPoint<float>();
  const std::string text = input.ConsumeRandomLengthString(64);
  const std::string format = input.ConsumeRemainingBytesAsString();
  klonkaro::CompositeFormat::Format(format, i32, i64, f, text);
  return 0;
}
