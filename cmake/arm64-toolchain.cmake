# Cross-compiles for arm64 Debian 12 against an arm64 root (scripts/arm64-root.sh), with Debian's
# cross compiler (crossbuild-essential-arm64) and this machine's Qt for the tools that run during
# the build (moc, rcc, qmlcachegen, the type registrar, lrelease). scripts/package.sh --arch arm64
# passes QUILLBAY_ARM64_ROOT.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT QUILLBAY_ARM64_ROOT)
  set(QUILLBAY_ARM64_ROOT $ENV{QUILLBAY_ARM64_ROOT})
endif()
if(NOT IS_DIRECTORY "${QUILLBAY_ARM64_ROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "QUILLBAY_ARM64_ROOT must name the arm64 root (scripts/arm64-root.sh makes it)")
endif()
# try_compile projects read this file again without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLBAY_ARM64_ROOT)
set(CMAKE_SYSROOT ${QUILLBAY_ARM64_ROOT})

# Libraries, headers and CMake packages from the root; programs from this machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the root's .pc files and prefixes the paths they give with the root.
set(ENV{PKG_CONFIG_LIBDIR}
  "${QUILLBAY_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${QUILLBAY_ARM64_ROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${QUILLBAY_ARM64_ROOT})
set(ENV{PKG_CONFIG_PATH} "")

# Debian's Qt was not built as a cross Qt, so it does not work out where the host's CMake files
# are: without the folder, Qt6CoreTools and the rest come from the root, with arm64 programs.
set(QT_HOST_PATH /usr CACHE PATH "this machine's Qt, for the build's tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
# The root's Qt6LinguistTools would hand out its arm64 lrelease, which cannot run here.
set(Qt6LinguistTools_DIR /usr/lib/x86_64-linux-gnu/cmake/Qt6LinguistTools CACHE PATH "")

# GNUInstallDirs leaves Debian's multiarch folder out when cross-compiling; the arm64 package
# lays its files out as the amd64 one does.
set(CMAKE_INSTALL_LIBDIR lib/aarch64-linux-gnu CACHE PATH "object code libraries")
# Packages named for the box, not for this machine (lintian: binary-from-other-architecture).
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
