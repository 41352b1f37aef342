# The hardening Debian gives the programs it builds, for the code that goes
# into ours: a stack protector, libc calls checked against the buffer sizes
# the compiler knows, a position-independent executable, and relocations
# made read-only once the loader has done them all at start-up.
add_library(duct_hardening INTERFACE)
if(DUCT_PLATFORM STREQUAL "linux")
    include(CheckPIESupported)
    check_pie_supported()
    set_property(TARGET duct_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
    target_compile_options(duct_hardening INTERFACE
        -fstack-protector-strong
        # The libc checks need the optimiser; some compilers define a level of their own.
        $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    target_link_options(duct_hardening INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
