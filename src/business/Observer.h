#pragma once
// The observer protocol shared by the design and the view objects: a subject tells its
// observers once per completed change. Nothing here owns anything: a subject holds plain
// pointers to its observers, and an observer detaches itself before it goes.

namespace vardell {

class TkwInterfacedObject;

class IqvObserver {
public:
    virtual ~IqvObserver() = default;
    // Called by the subject after a completed change; ASubject is the subject itself.
    virtual void Update(TkwInterfacedObject* ASubject) = 0;
};

class IqvSubject {
public:
    virtual ~IqvSubject() = default;
    virtual void Attach(IqvObserver* AObserver) = 0;
    virtual void BeginUpdate() = 0;
    virtual void Detach(IqvObserver* AObserver) = 0;
    virtual void EndUpdate() = 0;
    virtual void Notify() = 0;
};

} // namespace vardell
