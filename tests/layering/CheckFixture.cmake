# Runs the layering check over the fixture tree beside this file and expects it to fail with
# exactly the broken includes the tree holds, each named with its file, line, include and rule:
#   cmake -DCHECK=<CheckLayering.cmake> -P CheckFixture.cmake

set(upward "and the ...Intf.h interface headers of any area)")
set(interface "an interface header includes only interface headers, core headers and the standard library")
set(expected
    "server/Backend.cpp:5: #include \"data_access/Table.h\": server may not include a header of data_access (it may use core, remoting, business, server ${upward}"
    "src/business/Design.h:7: #include \"models/Settings.h\": business may not include a header of cloud (it may use core, business ${upward}"
    "src/core/Base.cpp:3: #include \"business/Design.h\": core may not include a header of business (it may use core ${upward}"
    "src/data_access/unitDBRowClient_Intf.h:3: #include \"data_access/Table.h\": ${interface}"
    "src/models/CacheIntf.h:4: #include <nlohmann/json.hpp>: ${interface}"
    "src/remoting/Wire.cpp:3: #include \"../data_access/Table.h\": remoting may not include a header of data_access (it may use core, remoting ${upward}"
    "src/sketches/Sketch.h: the file lies in no area (give its folder one in cmake/CheckLayering.cmake)"
    "src/core/Base.cpp:5: #include \"platform_qt/Store.h\": core may not include a header of platform_qt (it may use core ${upward}"
    "src/business/Design.cpp:6: #include <QString>: business may not include Qt (only platform_qt, forms, designer, shell, jobs, app may)"
    "src/business/Design.cpp:7: #include <QtCore/qlist.h>: business may not include Qt (only platform_qt, forms, designer, shell, jobs, app may)"
    "server/Backend.cpp:7: #include <QByteArray>: server may not include Qt (only platform_qt, forms, designer, shell, jobs, app may)")

execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_CURRENT_LIST_DIR}/tree" -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "The layering check passed a tree with broken includes:\n${output}${errors}")
endif()

string(REPLACE "\r" "" errors "${errors}")
string(REPLACE ";" "," errors "${errors}")
string(REPLACE "\n" ";" lines "${errors}")
set(reported "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(src|server)/")
    list(APPEND reported "${line}")
  endif()
endforeach()

set(faults "")
foreach(line IN LISTS expected)
  list(FIND reported "${line}" at)
  if(at EQUAL -1)
    string(APPEND faults "not reported: ${line}\n")
  endif()
endforeach()
foreach(line IN LISTS reported)
  list(FIND expected "${line}" at)
  if(at EQUAL -1)
    string(APPEND faults "reported wrongly: ${line}\n")
  endif()
endforeach()
if(NOT errors MATCHES "The layering is broken in 11 place")
  string(APPEND faults "no closing count of 11 places\n")
endif()
if(faults)
  message(FATAL_ERROR "The layering check misjudged the fixture tree:\n${faults}Its output:\n${output}${errors}")
endif()
message(STATUS "The layering check reported the fixture tree's broken includes and nothing else")
