// The stored record's XML reader: any text either fails or gives a record
// that writes and reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/DataContractXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    auto record = DataContractXml::XMLToData(xml);
    if (!record) return 0;
    auto again = DataContractXml::XMLToData(DataContractXml::DataToXML(*record));
    if (!again || !(*again == *record)) __builtin_trap();
    return 0;
}
