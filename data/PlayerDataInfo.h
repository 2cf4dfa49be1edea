#pragma once
// The base of every stored player record and its loader. A record is kept in the preference store
// under "PVID_<class name>" as the Base64 text of its MS-NRBF stream; its members are its own
// fields followed by the inherited `prefsKey`, so a loaded record knows its key.
//
// PlayerDataInfo<> is the plain base (the key and the CheckValue hook); PlayerDataInfo<T> sits
// between it and the record class T and holds T's one process-wide instance:
//
//     class UserInfo : public PlayerDataInfo<UserInfo> { ... };
//     PlayerDataInfo<UserInfo>::instance().AddGold(10);
//
// instance() loads the record on first access, or makes a new one with its defaults and stores it
// at once. A stored value that cannot be read (bad Base64, a damaged stream, another class) never
// stops the game: it is logged, kept under "<key>.broken" for whoever wants to look at it, and the
// record starts afresh. A record class may give `void FillDefaults()` for defaults that need the
// outside world (config tables, random ids); it runs only for new records, not for loaded ones.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serialize/SerializeUtil.h"

template <class T = void>
class PlayerDataInfo;

template <>
class PlayerDataInfo<void> {
  public:
    static constexpr std::string_view kBrokenSuffix = ".broken";

    std::string prefsKey;

    virtual ~PlayerDataInfo() = default;
    // Runs after every load and before the first save of a new record; nothing to do here.
    virtual void CheckValue() {}

    // "PVID_<class name>".
    static std::string KeyOf(std::string_view className);

    // The bare read-and-decode step: none when the key is missing or its value cannot be read.
    template <class R>
    static std::unique_ptr<R> DoLoad(const std::string& key) {
        std::optional<std::string> text = StoredText(key);
        if (!text) return nullptr;
        try {
            std::optional<R> record = BaseFramework::SerializeUtil::Deserialize<R>(std::string_view(*text));
            if (!record) throw BaseFramework::SerializationError("the stored value is empty");
            if (record->prefsKey != key) KeyMismatch(key, record->prefsKey);
            record->prefsKey = key;
            return std::make_unique<R>(std::move(*record));
        } catch (const std::exception& e) {
            Unreadable(key, *text, e.what());
            return nullptr;
        }
    }

    // Load or create (see the top of this file).
    template <class R>
    static std::unique_ptr<R> Load(const std::string& key) {
        if (std::unique_ptr<R> loaded = DoLoad<R>(key)) {
            loaded->CheckValue();
            return loaded;
        }
        auto record = std::make_unique<R>();
        record->prefsKey = key;
        if constexpr (requires { record->FillDefaults(); }) record->FillDefaults();
        record->CheckValue();
        record->PlayerDataInfo<R>::Save();
        return record;
    }

  protected:
    PlayerDataInfo() = default;
    PlayerDataInfo(const PlayerDataInfo&) = default;
    PlayerDataInfo& operator=(const PlayerDataInfo&) = default;

    template <class M>
    void DescribeBase(M& m) {
        m("prefsKey", prefsKey);
    }
    static void Store(const std::string& key, const std::string& text);

  private:
    static std::optional<std::string> StoredText(const std::string& key);
    static void Unreadable(const std::string& key, const std::string& text, const std::string& why);
    static void KeyMismatch(const std::string& key, const std::string& stored);
};

template <class T>
class PlayerDataInfo : public PlayerDataInfo<void> {
  public:
    static T& instance() {
        if (!instance_) instance_ = Load<T>(KeyOf(BaseFramework::NrbfSchema<T>::className));
        return *instance_;
    }
    static bool isLoaded() { return instance_ != nullptr; }
    // Forgets the loaded record, so that the next access reads the store again (tests and tools).
    // The old object is parked, not freed: callers may still hold a reference.
    static void Unload() {
        if (instance_) retired().push_back(std::move(instance_));
    }

    // Writes this record to the store under prefsKey; the store commits it on its own schedule.
    void Save() {
        Store(prefsKey, BaseFramework::SerializeUtil::SerializeToString(static_cast<const T&>(*this)));
    }

  protected:
    PlayerDataInfo() = default;

  private:
    static std::vector<std::unique_ptr<T>>& retired() {
        static std::vector<std::unique_ptr<T>> parked;
        return parked;
    }
    static inline std::unique_ptr<T> instance_;
};
