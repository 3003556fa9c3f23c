# find_package(kelvor) gives the imported target kelvor::kelvnc_d: the shared
# library with kelvor.h on its include path.
include("${CMAKE_CURRENT_LIST_DIR}/kelvorTargets.cmake")
