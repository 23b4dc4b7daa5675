// Field lists for plain records, standing in for reflection: the JSON and text helpers of
// ExtensionMethod (and anything else that walks a record's public fields) visit them in
// the listed order, by name.
//
//   struct ItemData {
//       int id = 0;
//       std::string itemName;
//       TIDYSHELF_RECORD(ItemData, id, itemName)
//   };
//   common::VisitFields(item, [](const char* name, auto& value) { ... });
//
// Up to 32 fields per record.
#pragma once

#include <type_traits>

// Forces one more expansion pass; preprocessors that hand __VA_ARGS__ on as a single argument
// split it only after this.
#define TIDYSHELF_FIELDS_EXPAND(x) x
// Yields its 33rd argument and drops the others. TIDYSHELF_FOR_EACH puts the fields in front of
// the step names, so each field shifts the list by one and the matching step lands in that slot.
#define TIDYSHELF_FIELDS_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, \
                              _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32,  \
                              NAME, ...)                                                                  \
    NAME
// Ends the chain. Nothing is put between the m(a) results, so the macro passed as m must bring its
// own punctuation, as TIDYSHELF_VISIT_FIELD does with its semicolon.
#define TIDYSHELF_F1(m, a) m(a)
// A macro is not expanded again inside itself, so each field count needs its own step, which
// handles the first field and hands the rest to the step below. Three fields a, b, c end as m(a)
// m(b) m(c), in the listed order.
#define TIDYSHELF_F2(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F1(m, __VA_ARGS__))
#define TIDYSHELF_F3(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F2(m, __VA_ARGS__))
#define TIDYSHELF_F4(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F3(m, __VA_ARGS__))
#define TIDYSHELF_F5(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F4(m, __VA_ARGS__))
#define TIDYSHELF_F6(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F5(m, __VA_ARGS__))
#define TIDYSHELF_F7(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F6(m, __VA_ARGS__))
#define TIDYSHELF_F8(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F7(m, __VA_ARGS__))
#define TIDYSHELF_F9(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F8(m, __VA_ARGS__))
#define TIDYSHELF_F10(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F9(m, __VA_ARGS__))
#define TIDYSHELF_F11(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F10(m, __VA_ARGS__))
#define TIDYSHELF_F12(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F11(m, __VA_ARGS__))
#define TIDYSHELF_F13(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F12(m, __VA_ARGS__))
#define TIDYSHELF_F14(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F13(m, __VA_ARGS__))
#define TIDYSHELF_F15(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F14(m, __VA_ARGS__))
#define TIDYSHELF_F16(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F15(m, __VA_ARGS__))
#define TIDYSHELF_F17(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F16(m, __VA_ARGS__))
#define TIDYSHELF_F18(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F17(m, __VA_ARGS__))
#define TIDYSHELF_F19(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F18(m, __VA_ARGS__))
#define TIDYSHELF_F20(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F19(m, __VA_ARGS__))
#define TIDYSHELF_F21(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F20(m, __VA_ARGS__))
#define TIDYSHELF_F22(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F21(m, __VA_ARGS__))
#define TIDYSHELF_F23(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F22(m, __VA_ARGS__))
#define TIDYSHELF_F24(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F23(m, __VA_ARGS__))
#define TIDYSHELF_F25(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F24(m, __VA_ARGS__))
#define TIDYSHELF_F26(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F25(m, __VA_ARGS__))
#define TIDYSHELF_F27(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F26(m, __VA_ARGS__))
#define TIDYSHELF_F28(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F27(m, __VA_ARGS__))
#define TIDYSHELF_F29(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F28(m, __VA_ARGS__))
#define TIDYSHELF_F30(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F29(m, __VA_ARGS__))
#define TIDYSHELF_F31(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F30(m, __VA_ARGS__))
// The longest step sets the record limit. Raising it takes another step here, another placeholder
// before NAME in TIDYSHELF_FIELDS_PICK and the new step's name at the head of the list in
// TIDYSHELF_FOR_EACH.
#define TIDYSHELF_F32(m, a, ...) m(a) TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_F31(m, __VA_ARGS__))
// With three fields, TIDYSHELF_F32 is argument 4 and TIDYSHELF_F3 is argument 33, so the latter is
// picked and called with m and the fields. The names must stay in falling order without gaps, or a
// record would get a step of the wrong length.
#define TIDYSHELF_FOR_EACH(m, ...)                                                                        \
    TIDYSHELF_FIELDS_EXPAND(TIDYSHELF_FIELDS_PICK(                                                        \
        __VA_ARGS__, TIDYSHELF_F32, TIDYSHELF_F31, TIDYSHELF_F30, TIDYSHELF_F29, TIDYSHELF_F28,           \
        TIDYSHELF_F27, TIDYSHELF_F26, TIDYSHELF_F25, TIDYSHELF_F24, TIDYSHELF_F23, TIDYSHELF_F22,         \
        TIDYSHELF_F21, TIDYSHELF_F20, TIDYSHELF_F19, TIDYSHELF_F18, TIDYSHELF_F17, TIDYSHELF_F16,         \
        TIDYSHELF_F15, TIDYSHELF_F14, TIDYSHELF_F13, TIDYSHELF_F12, TIDYSHELF_F11, TIDYSHELF_F10,         \
        TIDYSHELF_F9, TIDYSHELF_F8, TIDYSHELF_F7, TIDYSHELF_F6, TIDYSHELF_F5, TIDYSHELF_F4, TIDYSHELF_F3, \
        TIDYSHELF_F2, TIDYSHELF_F1)(m, __VA_ARGS__))

// Works only where self_ and visitor_ are in scope, as in VisitRecordFields. The field's spelling
// is the text the visitor receives, so renaming a field changes the name that visitors see.
#define TIDYSHELF_VISIT_FIELD(f) visitor_(#f, self_.f);

// Declares the record's name (its own text) and its public fields, in order.
#define TIDYSHELF_RECORD(Type, ...)                                    \
    static constexpr const char* RecordName = #Type;                   \
    template <class Self_, class Visitor_>                             \
    static void VisitRecordFields(Self_& self_, Visitor_&& visitor_) { \
        TIDYSHELF_FOR_EACH(TIDYSHELF_VISIT_FIELD, __VA_ARGS__)         \
    }

namespace common {

// Record must carry TIDYSHELF_RECORD. A const record is deduced as const, so its visitor gets
// const references to the fields.
template <class Record, class Visitor>
void VisitFields(Record& record, Visitor&& visitor) {
    // visitor is passed on as an lvalue, so one object sees every field and can gather state
    // across them.
    std::remove_cv_t<Record>::VisitRecordFields(record, visitor);
}

}  // namespace common
