/*
 * Holds POSIX mode bits in one integer and offers set algebra on them. Operations that build a new
 * set leave their operands alone, while insert, remove, update and subtract change the object in
 * place. The operators forward to the named methods, and comparison looks at the raw value alone.
 * Everything is constexpr, so sets can be combined at compile time.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tavrin {

// The six read and write bits of owner, group and others. Execute, set-id and sticky bits are not
// part of the set.
class FilePermissions {
public:
    using RawValue = uint32_t;

    constexpr FilePermissions() = default;
    // Stores the value as given, without masking, so bits beyond the six named ones are kept and
    // count in isEmpty() and ==.
    constexpr explicit FilePermissions(RawValue rawValue) : rawValue_(rawValue) {}
    // Starts from the empty set and ORs each member in, so duplicates do no harm and an empty list
    // gives the empty set.
    constexpr FilePermissions(std::initializer_list<FilePermissions> members) {
        for (FilePermissions member : members) rawValue_ |= member.rawValue_;
    }

    static const FilePermissions ownerRead;
    static const FilePermissions ownerWrite;
    static const FilePermissions groupRead;
    static const FilePermissions groupWrite;
    static const FilePermissions globalRead;
    static const FilePermissions globalWrite;
    static const FilePermissions none;

    constexpr RawValue rawValue() const { return rawValue_; }
    constexpr RawValue mask() const { return rawValue_; }

    constexpr bool isEmpty() const { return rawValue_ == 0; }
    // True only when every bit of `other` is present: 0600 contains 0400 but not 0440. The empty
    // set is contained in every set.
    constexpr bool contains(FilePermissions other) const { return (rawValue_ & other.rawValue_) == other.rawValue_; }
    constexpr bool isSubset(FilePermissions of) const { return of.contains(*this); }
    constexpr bool isSuperset(FilePermissions of) const { return contains(of); }
    constexpr bool isDisjoint(FilePermissions with) const { return (rawValue_ & with.rawValue_) == 0; }

    constexpr FilePermissions unionWith(FilePermissions other) const { return FilePermissions(rawValue_ | other.rawValue_); }
    constexpr FilePermissions intersection(FilePermissions other) const { return FilePermissions(rawValue_ & other.rawValue_); }
    // Keeps the bits found in exactly one of the two sets: 0600 and 0240 give 0440.
    constexpr FilePermissions symmetricDifference(FilePermissions other) const {
        return FilePermissions(rawValue_ ^ other.rawValue_);
    }
    constexpr FilePermissions subtracting(FilePermissions other) const { return FilePermissions(rawValue_ & ~other.rawValue_); }

    // Each answers whether the set changed.
    constexpr bool insert(FilePermissions member) { return assign(rawValue_ | member.rawValue_); }
    // Bits of `member` that are not set are ignored: removing 0240 from 0600 leaves 0400 and
    // answers true.
    constexpr bool remove(FilePermissions member) { return assign(rawValue_ & ~member.rawValue_); }
    constexpr void update(FilePermissions with) { rawValue_ |= with.rawValue_; }
    constexpr void subtract(FilePermissions other) { rawValue_ &= ~other.rawValue_; }

    friend constexpr FilePermissions operator|(FilePermissions a, FilePermissions b) { return a.unionWith(b); }
    friend constexpr FilePermissions operator&(FilePermissions a, FilePermissions b) { return a.intersection(b); }
    friend constexpr FilePermissions operator^(FilePermissions a, FilePermissions b) { return a.symmetricDifference(b); }
    friend constexpr bool operator==(FilePermissions, FilePermissions) = default;

private:
    constexpr bool assign(RawValue value) {
        const bool changed = value != rawValue_;
        rawValue_ = value;
        return changed;
    }

    RawValue rawValue_ = 0;
};

// Defined after the class because a constexpr object needs its complete type; inline lets many
// sources include the header.
inline constexpr FilePermissions FilePermissions::ownerRead(0400u);
inline constexpr FilePermissions FilePermissions::ownerWrite(0200u);
inline constexpr FilePermissions FilePermissions::groupRead(040u);
inline constexpr FilePermissions FilePermissions::groupWrite(020u);
inline constexpr FilePermissions FilePermissions::globalRead(04u);
inline constexpr FilePermissions FilePermissions::globalWrite(02u);
inline constexpr FilePermissions FilePermissions::none{};

}  // namespace tavrin
