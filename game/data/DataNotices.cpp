#include "game/data/DataNotices.h"

namespace {
std::vector<DataNotices::Notice>& notices() {
    static std::vector<DataNotices::Notice> n;
    return n;
}
}  // namespace

void DataNotices::Post(std::string key, std::string arg) {
    for (auto& n : notices()) {
        if (n.key == key) {
            n.arg = std::move(arg);
            return;
        }
    }
    notices().push_back({std::move(key), std::move(arg)});
}

bool DataNotices::Pending() { return !notices().empty(); }
const std::vector<DataNotices::Notice>& DataNotices::Peek() { return notices(); }

std::vector<DataNotices::Notice> DataNotices::Take() {
    std::vector<Notice> out;
    out.swap(notices());
    return out;
}
