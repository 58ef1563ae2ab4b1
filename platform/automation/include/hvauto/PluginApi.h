/* The C interface between a program and an in-process automation server (a shared library).
 * Only plain C types cross it, so a server may be written in any language and built with any
 * compiler. Strings are UTF-8 and NUL-terminated.
 *
 * A server library exports the four functions declared at the end. The program finds the
 * library through the registry (HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32), loads it,
 * asks DllGetClassObject for the class factory of the class id and creates objects with it.
 *
 * Ownership:
 * - arguments belong to the caller and live for the length of the call; a callee that keeps
 *   an object argument takes a reference (AddRef);
 * - a result string, and the texts of an exception, are allocated by the callee with malloc
 *   and freed by the caller with free; a result object carries one reference for the caller.
 */
#ifndef HVAUTO_PLUGINAPI_H
#define HVAUTO_PLUGINAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t HvResult;

#define HV_S_OK ((HvResult)0)
#define HV_S_FALSE ((HvResult)1)
#define HV_E_NOTIMPL ((HvResult)0x80004001)
#define HV_E_NOINTERFACE ((HvResult)0x80004002)
#define HV_E_POINTER ((HvResult)0x80004003)
#define HV_E_FAIL ((HvResult)0x80004005)
#define HV_E_OUTOFMEMORY ((HvResult)0x8007000E)
#define HV_E_INVALIDARG ((HvResult)0x80070057)
#define HV_CLASS_E_CLASSNOTAVAILABLE ((HvResult)0x80040111)
#define HV_DISP_E_MEMBERNOTFOUND ((HvResult)0x80020003)
#define HV_DISP_E_TYPEMISMATCH ((HvResult)0x80020005)
#define HV_DISP_E_UNKNOWNNAME ((HvResult)0x80020006)
#define HV_DISP_E_EXCEPTION ((HvResult)0x80020009)
#define HV_DISP_E_BADPARAMCOUNT ((HvResult)0x8002000E)

/* Invocation kinds; a caller may combine METHOD and PROPERTYGET as automation clients do. */
#define HV_DISPATCH_METHOD 1
#define HV_DISPATCH_PROPERTYGET 2
#define HV_DISPATCH_PROPERTYPUT 4

/* Variant types (the automation numbers). */
#define HV_VT_EMPTY 0
#define HV_VT_I4 3
#define HV_VT_R8 5
#define HV_VT_DATE 7 /* realVal: days since 1899-12-30 */
#define HV_VT_BSTR 8
#define HV_VT_DISPATCH 9
#define HV_VT_BOOL 11
#define HV_VT_I8 20

typedef struct HvDispatch HvDispatch;

typedef struct HvVariant {
    int32_t vt;
    int32_t boolVal;    /* HV_VT_BOOL: 0 or 1 */
    int64_t intVal;     /* HV_VT_I4, HV_VT_I8 */
    double realVal;     /* HV_VT_R8, HV_VT_DATE */
    const char *str;    /* HV_VT_BSTR */
    HvDispatch *object; /* HV_VT_DISPATCH (may be NULL) */
} HvVariant;

typedef struct HvExcepInfo {
    int32_t code;      /* the server's error number, 0 when it gave none */
    char *source;      /* may be NULL */
    char *description; /* may be NULL */
} HvExcepInfo;

typedef struct HvDispatchVtbl {
    uint32_t (*AddRef)(HvDispatch *self);
    uint32_t (*Release)(HvDispatch *self);
    HvResult (*GetIDOfName)(HvDispatch *self, const char *name, int32_t *dispId);
    /* args in their natural order (not reversed); result may be NULL when none is wanted;
     * on HV_DISP_E_EXCEPTION the callee has filled excep. */
    HvResult (*Invoke)(HvDispatch *self, int32_t dispId, int32_t kind, const HvVariant *args,
                       int32_t argCount, HvVariant *result, HvExcepInfo *excep);
} HvDispatchVtbl;

struct HvDispatch {
    const HvDispatchVtbl *vtbl;
};

typedef struct HvClassFactory HvClassFactory;

typedef struct HvClassFactoryVtbl {
    uint32_t (*AddRef)(HvClassFactory *self);
    uint32_t (*Release)(HvClassFactory *self);
    HvResult (*CreateInstance)(HvClassFactory *self, HvDispatch **object);
    HvResult (*LockServer)(HvClassFactory *self, int32_t lock);
} HvClassFactoryVtbl;

struct HvClassFactory {
    const HvClassFactoryVtbl *vtbl;
};

/* The exports of a server library. clsid is the class id in registry form,
 * "{6B59E8DA-810C-11D1-91FF-444553540000}" (letter case ignored). */
typedef HvResult (*HvDllGetClassObjectFn)(const char *clsid, HvClassFactory **factory);
typedef HvResult (*HvDllRegisterServerFn)(void);
typedef HvResult (*HvDllUnregisterServerFn)(void);
typedef HvResult (*HvDllCanUnloadNowFn)(void); /* HV_S_OK: may be unloaded; HV_S_FALSE: not */

#ifdef __cplusplus
}
#endif

#endif /* HVAUTO_PLUGINAPI_H */
