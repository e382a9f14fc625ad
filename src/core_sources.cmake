# The screen-free core's sources, relative to src/. Shared by the program's build and the
# fuzzers' clang build (fuzz/CMakeLists.txt), which compile the same files.
set(QUILLBAY_CORE_SOURCES
  common/textutil.cpp common/textutil.h
  hub/hubapi.cpp hub/hubapi.h
  hub/hubjson.cpp
  hub/records.cpp hub/records.h
  hub/settings.cpp hub/settings.h
  hub/settingsfile.cpp hub/settingsfile.h
  hub/hubcontact.cpp hub/hubcontact.h
  covers/cover.cpp covers/cover.h
  covers/shelf.cpp
  screens/news/countdowntext.cpp screens/news/countdowntext.h
  screens/news/crawl.cpp screens/news/crawl.h
  screens/news/tunerstations.cpp screens/news/tunerstations.h
  screens/tape/paragraphs.cpp screens/tape/paragraphs.h
  screens/tape/tapetexts.cpp screens/tape/tapetexts.h
  screens/tape/transcriptmatch.cpp screens/tape/transcriptmatch.h)
