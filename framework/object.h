// Root class with a run-time class record, for classes whose kind is asked at
// run time (the visual manager is chosen by its class record).
#pragma once

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;  // as the platform names its records; nothing here reads it
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();  // null when the class cannot be created by record

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    CObject* CreateObject() const;  // null when the class has no creator
};

class CObject {
public:
    virtual ~CObject() = default;
    // The class's record, as the platform's classes give it; nothing here asks for it.
    virtual const CRuntimeClass* GetRuntimeClass() const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_name, creator)                                 \
    const CRuntimeClass class_name::class##class_name = {#class_name, RUNTIME_CLASS(base_name), \
                                                         creator};                              \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                  \
        return RUNTIME_CLASS(class_name);                                                       \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name) \
    CObject* class_name::CreateObject() {          \
        return new class_name;                     \
    }                                              \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, &class_name::CreateObject)
