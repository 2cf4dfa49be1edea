#pragma once
// The marker every config row class derives from: rows are plain records with fields set once when
// their table is read, shared by everyone who looks them up, and never changed.

struct IConfigBean {
    bool operator==(const IConfigBean&) const = default;
};
