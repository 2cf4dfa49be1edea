#pragma once
// The config tables: read-only lists of rows, each loaded on first use from the built-in resource
// "Config/Bean/<table name>" (an MS-NRBF stream of a List of rows) and cached for the rest of the
// run. A row's position is its ID. The table name is the row class's name; a variant (the level
// number of a placement table) goes in front of every "Bean": SceneBuildData3Bean.
//
// Failures are logged on the engine's error log in the "[ConfigHelper] ..." form and nothing is
// cached, so a later request tries again. GetConfig<T>(index) and GetConfigCount<T>() answer
// none or 0 after logging; the whole-table getters have no such answer and throw
// std::out_of_range for a table that could not be loaded.
//
// Where the bytes come from can be replaced (tests count reads, tools read a folder). Main thread
// only; the cache is not locked.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/serialize/SerializeUtil.h"

class ConfigHelper {
  public:
    static constexpr std::string_view _configPath = "Config/Bean/";

    // Bytes of a resource path, or none with the reason in `error`.
    using ByteSource =
        std::function<std::optional<std::vector<uint8_t>>(const std::string& path, std::string& error)>;

    template <class T>
    static const std::vector<T>& GetConfig() {
        return GetConfig<T>(std::string_view());
    }
    // An empty variant means none.
    template <class T>
    static const std::vector<T>& GetConfig(std::string_view variant) {
        std::string name = TableName<T>(variant);
        LoadConfig<T>(variant);
        auto found = _configDic().find(name);
        if (found == _configDic().end())
            throw std::out_of_range("ConfigHelper: table " + name + " is not loaded");
        return *static_cast<const std::vector<T>*>(found->second.get());
    }
    // One row, or null (logged) when the table is missing or the index out of range.
    template <class T>
    static const T* GetConfig(int index) {
        std::string name = TableName<T>({});
        const std::vector<T>* table = Find<T>(name);
        if (!table) {
            engine::log::error("[ConfigHelper] GetConfig<" + name + ">, config is null");
            return nullptr;
        }
        if (index < 0 || static_cast<size_t>(index) >= table->size()) {
            engine::log::error("[ConfigHelper] GetConfig<" + name + ">, index:" + std::to_string(index) +
                               ", maxCount:" + std::to_string(table->size()));
            return nullptr;
        }
        return &(*table)[static_cast<size_t>(index)];
    }
    template <class T>
    static int GetConfigCount() {
        std::string name = TableName<T>({});
        const std::vector<T>* table = Find<T>(name);
        if (!table) {
            engine::log::error("[ConfigHelper] GetConfigCount<" + name + ">, config is null");
            return 0;
        }
        return static_cast<int>(table->size());
    }

    template <class T>
    static void LoadConfig(std::string_view variant = {}) {
        std::string name = TableName<T>(variant);
        if (_configDic().count(name)) return;
        std::string error;
        std::optional<std::vector<uint8_t>> bytes = Source()(std::string(_configPath) + name, error);
        if (!bytes) {
            engine::log::error("[ConfigHelper] LoadConfig<" + name + ">, " + error);
            return;
        }
        try {
            std::optional<std::vector<T>> rows =
                BaseFramework::SerializeUtil::Deserialize<std::vector<T>>(*bytes);
            if (!rows) throw BaseFramework::SerializationError("the file is empty");
            _configDic()[name] = std::make_shared<const std::vector<T>>(std::move(*rows));
        } catch (const std::exception& e) {
            engine::log::error("[ConfigHelper] LoadConfig<" + name + ">, " + e.what());
        }
    }

    // "BombBean"; with a variant, the variant before every "Bean".
    template <class T>
    static std::string TableName(std::string_view variant) {
        return VariantName(BaseFramework::NrbfSchema<T>::className, variant);
    }
    static std::string VariantName(std::string_view className, std::string_view variant);

    // tests and tools
    static void SetByteSource(ByteSource source);  // null restores the built-in resources
    static void ClearCache();

  private:
    template <class T>
    static const std::vector<T>* Find(const std::string& name) {
        LoadConfig<T>();
        auto found = _configDic().find(name);
        return found == _configDic().end() ? nullptr
                                           : static_cast<const std::vector<T>*>(found->second.get());
    }
    static std::map<std::string, std::shared_ptr<const void>, std::less<>>& _configDic();
    static ByteSource& Source();
};
