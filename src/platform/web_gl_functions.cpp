// The browser build's eglGetProcAddress, through which SDL's renderer finds
// its GL functions. Emscripten's own knows every GL name, and so links every
// WebGL binding into the page; this one knows those SDL asks for (its GLES2
// renderer's list and the queries of its GL helpers), so the page carries
// those alone. Any other name has no function, as one the browser lacks.
#ifdef __EMSCRIPTEN__

#include <GLES2/gl2.h>

#include <cstring>

namespace {

struct GlFunction {
  const char* name;
  void* function;
};

#define GF_GL_FUNCTION(name) \
  { #name, reinterpret_cast < void*>(&name) }
const GlFunction GL_FUNCTIONS[] = {
    GF_GL_FUNCTION(glActiveTexture),
    GF_GL_FUNCTION(glAttachShader),
    GF_GL_FUNCTION(glBindAttribLocation),
    GF_GL_FUNCTION(glBindBuffer),
    GF_GL_FUNCTION(glBindFramebuffer),
    GF_GL_FUNCTION(glBindTexture),
    GF_GL_FUNCTION(glBlendEquationSeparate),
    GF_GL_FUNCTION(glBlendFuncSeparate),
    GF_GL_FUNCTION(glBufferData),
    GF_GL_FUNCTION(glBufferSubData),
    GF_GL_FUNCTION(glCheckFramebufferStatus),
    GF_GL_FUNCTION(glClear),
    GF_GL_FUNCTION(glClearColor),
    GF_GL_FUNCTION(glCompileShader),
    GF_GL_FUNCTION(glCreateProgram),
    GF_GL_FUNCTION(glCreateShader),
    GF_GL_FUNCTION(glDeleteBuffers),
    GF_GL_FUNCTION(glDeleteFramebuffers),
    GF_GL_FUNCTION(glDeleteProgram),
    GF_GL_FUNCTION(glDeleteShader),
    GF_GL_FUNCTION(glDeleteTextures),
    GF_GL_FUNCTION(glDisable),
    GF_GL_FUNCTION(glDisableVertexAttribArray),
    GF_GL_FUNCTION(glDrawArrays),
    GF_GL_FUNCTION(glEnable),
    GF_GL_FUNCTION(glEnableVertexAttribArray),
    GF_GL_FUNCTION(glFinish),
    GF_GL_FUNCTION(glFramebufferTexture2D),
    GF_GL_FUNCTION(glGenBuffers),
    GF_GL_FUNCTION(glGenFramebuffers),
    GF_GL_FUNCTION(glGenTextures),
    GF_GL_FUNCTION(glGetAttribLocation),
    GF_GL_FUNCTION(glGetError),
    GF_GL_FUNCTION(glGetFramebufferAttachmentParameteriv),
    GF_GL_FUNCTION(glGetIntegerv),
    GF_GL_FUNCTION(glGetProgramInfoLog),
    GF_GL_FUNCTION(glGetProgramiv),
    GF_GL_FUNCTION(glGetShaderInfoLog),
    GF_GL_FUNCTION(glGetShaderiv),
    GF_GL_FUNCTION(glGetString),
    GF_GL_FUNCTION(glGetUniformLocation),
    GF_GL_FUNCTION(glLinkProgram),
    GF_GL_FUNCTION(glPixelStorei),
    GF_GL_FUNCTION(glReadPixels),
    GF_GL_FUNCTION(glScissor),
    GF_GL_FUNCTION(glShaderBinary),
    GF_GL_FUNCTION(glShaderSource),
    GF_GL_FUNCTION(glTexImage2D),
    GF_GL_FUNCTION(glTexParameteri),
    GF_GL_FUNCTION(glTexSubImage2D),
    GF_GL_FUNCTION(glUniform1i),
    GF_GL_FUNCTION(glUniform4f),
    GF_GL_FUNCTION(glUniformMatrix4fv),
    GF_GL_FUNCTION(glUseProgram),
    GF_GL_FUNCTION(glVertexAttribPointer),
    GF_GL_FUNCTION(glViewport),
};
#undef GF_GL_FUNCTION

}  // namespace

extern "C" void* eglGetProcAddress(const char* name) {
  for (const GlFunction& entry : GL_FUNCTIONS) {
    if (std::strcmp(entry.name, name) == 0) return entry.function;
  }
  return nullptr;
}

#endif
