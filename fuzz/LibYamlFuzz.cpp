// Random bytes through the libyaml layer: parse, and write back whatever parsed.
#include "yaml/LibYaml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto result = fw::LibYaml::parse(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (result)
        (void)fw::LibYaml::emit(*result.node);
    return 0;
}
