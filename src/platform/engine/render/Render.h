#pragma once
// Spokeline rendering: an SDL2 window with an OpenGL 3.3 core (or GLES 3.0) context, a
// renderer that owns every GL resource, and the scene components it draws.
//
// Scene components (data, no GL):
//   Camera          field of view, clip planes, depth order, clear flags, viewport rect; main()
//   Light           the directional sun: colour, intensity, soft/hard/no shadows
//   MeshRenderer    a primitive mesh declaration and this renderer's own Material
//   RenderSettings  sky gradient, ambient light, fog
//   Material        colour (alpha = opacity), emission, lit or unlit
//   registerRenderTypes(registry)   registers the components above for scene data
//
// Servers and frame (GL):
//   Window          RAII window + context: resizable, fullscreen, high-DPI, 1280x720 default
//   Renderer        draws RenderScene data: shadow map fitted per view, opaque instanced meshes,
//                   sky, transparent meshes sorted back to front, MSAA resolve, frame pacing
//   RenderSystem    the World's render hook: cameras in depth order, then 2D overlays
//   Screenshot      savePNG(path) of the last frame
//
// Pieces usable on their own:
//   PrimitiveShape  box, cylinder, sphere, capsule, torus, ramp, plane, cone declarations
//   MeshBuilder     their triangle meshes with normals (CPU side)
//   GpuMesh         a mesh in GPU buffers
//   ShaderProgram   GLSL 330 core / ES 300 programs from one source
//   ShadowFit       where the sun's shadow map looks for a camera
//   FramePacer      sleeps out the rest of a 1/60 s frame
//   Image           read-back pixels, savePNG
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RegisterRender.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/render/PrimitiveShape.h"
#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/GpuMesh.h"
#include "platform/engine/render/ShaderProgram.h"
#include "platform/engine/render/ShadowFit.h"
#include "platform/engine/render/FramePacer.h"
#include "platform/engine/render/Image.h"
