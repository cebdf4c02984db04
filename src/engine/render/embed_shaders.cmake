# Writes OUTPUT, a source file that defines `EmbeddedShaderFiles` with the text of each of FILES.

set(entries "")
foreach(file IN LISTS FILES)
    cmake_path(GET file FILENAME name)
    file(READ ${file} text)
    string(APPEND entries "        {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()

file(WRITE ${OUTPUT} "#include \"engine/render/internal/shader_source.h\"

std::span<const engine::EmbeddedFile> engine::EmbeddedShaderFiles() {
    static constexpr EmbeddedFile files[] = {
${entries}    };
    return files;
}
")
