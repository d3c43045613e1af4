find_program(ASN1C asn1c REQUIRED)

# Replaces a piece of asn1c's runtime. A runtime that lacks the piece has to be looked at anew.
function(mend_runtime file flawed mended)
    file(READ ${file} text)
    string(FIND "${text}" "${flawed}" first)
    string(FIND "${text}" "${flawed}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "Cannot mend ${file}: expected exactly one '${flawed}'")
    endif()
    string(REPLACE "${flawed}" "${mended}" text "${text}")
    file(REMOVE ${file}) # It may be a link to asn1c's own copy.
    file(WRITE ${file} "${text}")
endfunction()

function(run_asn1c folder modules)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${ASN1C} -fcompound-names -fincludes-quoted ${modules}
        WORKING_DIRECTORY ${folder} RESULT_VARIABLE failed OUTPUT_VARIABLE messages ERROR_VARIABLE messages)
    if(failed)
        message(FATAL_ERROR "asn1c failed:\n${messages}")
    endif()
    file(REMOVE ${folder}/converter-sample.c)

    # The loop over end-of-contents octets spins for ever on a zero that is followed by another byte.
    mend_runtime(${folder}/constr_CHOICE.c "/* UNREACHABLE */" "RETURN(RC_FAIL);")
    # As a function it has its arguments evaluated, and some of those write to a buffer that all threads share.
    mend_runtime(${folder}/asn_internal.h "static void ASN_DEBUG(const char *fmt, ...) { (void)fmt; }"
        "#define ASN_DEBUG(...) ((void)0)")
    # The count of unused bits comes from the peer and is used unchecked, as a shift and by every reader.
    mend_runtime(${folder}/OCTET_STRING.c "if(type_variant == ASN_OSUBV_BIT && st->size) {"
        "if(type_variant == ASN_OSUBV_BIT && st->bits_unused > 7) RETURN(RC_FAIL);
	if(type_variant == ASN_OSUBV_BIT && !st->size) st->bits_unused = 0;
	if(type_variant == ASN_OSUBV_BIT && st->size) {")
endfunction()

# generate_codecs(<folder> <modules>...): fills the folder with the codecs and their runtime. This happens while
# configuring, since only asn1c knows which files there will be, and only when a module or this script has changed.
function(generate_codecs folder)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
    set(fingerprint "")
    foreach(input ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_FILE} ${ASN1C})
        file(SHA256 ${input} hash)
        string(APPEND fingerprint ${hash})
    endforeach()

    set(stamp ${folder}/fingerprint)
    if(EXISTS ${stamp})
        file(READ ${stamp} previous)
        if(previous STREQUAL fingerprint)
            return()
        endif()
    endif()
    run_asn1c(${folder} "${ARGN}")
    file(WRITE ${stamp} ${fingerprint})
endfunction()
