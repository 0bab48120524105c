// The memory floor the game's window is measured against: a bare SDL2 window with one
// OpenGL 3.3 core program drawing a triangle, for a number of frames, and nothing else.
//
//   /usr/bin/time -v xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bare_gl_window 420
//
// Side by side with the game (docs/design/services.md gives the figures and the commands).
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

namespace {

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_gl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_gl_window: %s\n", SDL_GetError());
    return 1;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, "#version 330 core\nconst vec2 p[3] = vec2[](vec2(-0.5,-0.5), vec2(0.5,-0.5), vec2(0,0.5));\n"
                                                    "void main() { gl_Position = vec4(p[gl_VertexID], 0, 1); }\n"));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, "#version 330 core\nout vec4 c; void main() { c = vec4(1, 0.6, 0.2, 1); }\n"));
  glLinkProgram(program);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    glClearColor(0.1f, 0.1f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
