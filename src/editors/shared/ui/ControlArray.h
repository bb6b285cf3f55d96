#pragma once
// A window's control array (Label1(0)-(40), VScroll1(0)-(1), Option1(0)-(3)):
// members by index, some made with the window's design, others loaded at run
// time as copies of a designed member. Asking for a member that is not there
// gives null, and hiding the array skips the absent ones, so a page that
// clears controls not yet created goes on.
//
// A Control has Index() and, for Load, CopyAs(index) making a hidden copy on
// the same parent. The window connects each member's handlers once, in
// Connected, which runs for every member added or loaded.
#include <QPointer>
#include <functional>
#include <map>

namespace corvane {

template <class Control>
class ControlArray {
public:
    // Runs for each member as it joins the array.
    std::function<void(Control*)> Connected;

    // Adds a member made by the window; it replaces a member of its index.
    Control* Add(Control* member) {
        members_[member->Index()] = member;
        if (Connected) Connected(member);
        return member;
    }
    // Loads member `index` as a copy of member `design`; a member already
    // loaded is given back as it is. Null when the design member is absent.
    Control* Load(int index, int design = 0) {
        if (Control* loaded = (*this)(index)) return loaded;
        Control* from = (*this)(design);
        return from ? Add(from->CopyAs(index)) : nullptr;
    }

    // Member `index`, or null.
    Control* operator()(int index) const {
        const auto it = members_.find(index);
        return it == members_.end() ? nullptr : it->second.data();
    }

    // The members first to last that are there, in index order.
    template <class F>
    void ForEach(int first, int last, F f) const {
        for (auto it = members_.lower_bound(first); it != members_.end() && it->first <= last; ++it)
            if (it->second) f(it->second.data());
    }
    template <class F>
    void ForEach(F f) const {
        for (const auto& [index, member] : members_)
            if (member) f(member.data());
    }
    // Hides members first to last, skipping those not there.
    void Hide(int first, int last) const {
        ForEach(first, last, [](Control* c) { c->hide(); });
    }

private:
    std::map<int, QPointer<Control>> members_;
};

}  // namespace corvane
