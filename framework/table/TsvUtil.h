#pragma once
// Tab-separated tables read from text: lines as CsvUtil splits them, each cut at every tab with
// empty values kept; no quoting.

#include <string_view>

#include "framework/table/CsvUtil.h"

namespace BaseFramework {

class TsvUtil {
  public:
    static CsvUtil::Rows LoadTsv(std::string_view tsvText);
};

}  // namespace BaseFramework
