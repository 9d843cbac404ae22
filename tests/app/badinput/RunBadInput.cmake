# One bad input against the real program: cmake -DBIN=... -DDATA=... -DWORK=... -DEXPECT_EXIT=N
#   -DEXPECT_MESSAGE=fragment -DARGS=a;b;c [-DSCENE=file.json] [-DDAMAGE=entry] [-DNO_PACKS=ON]
#   [-DDATABASE=file] [-DPACK=file] -P RunBadInput.cmake
# The save folder holds settings and progress before the run; it must be the same after it. With
# DATABASE, that file is the progress database: the game may set it aside, but its bytes stay.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/save ${WORK}/data)
file(WRITE ${WORK}/save/settings.json "{\n  \"CREATETABLE\": \"YES\",\n  \"MUTESETTING\": \"ON\"\n}\n")
execute_process(COMMAND sqlite3 ${WORK}/save/progress.db
                        "CREATE TABLE SaveDataSource(stage INTEGER, stageclear_flg INTEGER); INSERT INTO SaveDataSource VALUES(1, 1);"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make the save folder (sqlite3: ${rc})")
endif()
if(DATABASE)
  file(REMOVE ${WORK}/save/progress.db)
  file(COPY_FILE ${DATABASE} ${WORK}/save/progress.db)
endif()

if(NOT NO_PACKS)
  file(COPY ${DATA}/myresources ${DATA}/bgm ${DATA}/se DESTINATION ${WORK}/data)
  set(pack ${WORK}/data/myresources)
  if(PACK)
    file(COPY_FILE ${PACK} ${pack})
  endif()
  if(SCENE)
    # Planted straight into the pack: the packer would refuse it.
    file(SIZE ${SCENE} size)
    execute_process(COMMAND sqlite3 ${pack}
                            "REPLACE INTO sqlar VALUES('scenes/Bad', 33188, 0, ${size}, readfile('${SCENE}'));"
                    RESULT_VARIABLE rc)
  endif()
  if(DAMAGE)
    # A compressed entry whose bytes were overwritten: it no longer inflates.
    execute_process(COMMAND sqlite3 ${pack}
                            "UPDATE sqlar SET data = zeroblob(length(data)) WHERE name = '${DAMAGE}' AND sz != length(data);
                             SELECT changes();"
                    OUTPUT_VARIABLE changed RESULT_VARIABLE rc)
    string(STRIP "${changed}" changed)
    if(NOT changed STREQUAL "1")
      message(FATAL_ERROR "cannot damage ${DAMAGE}: not a compressed entry")
    endif()
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot prepare the pack (sqlite3: ${rc})")
  endif()
endif()

function(snapshot out)
  file(GLOB_RECURSE files RELATIVE ${WORK}/save ${WORK}/save/*)
  list(SORT files)
  set(result "")
  foreach(f IN LISTS files)
    file(SHA256 ${WORK}/save/${f} hash)
    string(APPEND result "${f} ${hash}\n")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

snapshot(before)
execute_process(COMMAND ${BIN} ${ARGS} --save ${WORK}/save --data ${WORK}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
snapshot(after)

set(problems "")
if(NOT status STREQUAL "${EXPECT_EXIT}")
  string(APPEND problems "exit ${status}, expected ${EXPECT_EXIT}\n")
endif()
string(FIND "${err}" "${EXPECT_MESSAGE}" at)
if(at EQUAL -1)
  string(APPEND problems "the message lacks \"${EXPECT_MESSAGE}\"\n")
endif()
if(DATABASE)
  # The game plays on and may store its settings, but the damaged database's bytes stay.
  file(SHA256 ${DATABASE} hash)
  string(FIND "${after}" " ${hash}\n" at)
  if(at EQUAL -1)
    string(APPEND problems "the damaged database was lost:\n--- before\n${before}--- after\n${after}")
  endif()
elseif(NOT before STREQUAL after)
  string(APPEND problems "the save folder changed:\n--- before\n${before}--- after\n${after}")
endif()
if(problems)
  message(FATAL_ERROR "${problems}stdout:\n${out}\nstderr:\n${err}")
endif()
