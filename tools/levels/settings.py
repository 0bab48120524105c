"""The five settings the levels are built in: colours of the ground, shore, water and track, the
sky, light and fog, the shape of the land and the props that stand about. Two levels share each.
"""

WHITE_LINE = [0.95, 0.93, 0.84, 1]  # a warm white: paint, not cloud

SETTINGS = {
    "meadow": {
        "hills": "rolling",
        "ground": [0.42, 0.68, 0.30, 1], "shore": [0.88, 0.80, 0.56, 1], "water": [0.22, 0.55, 0.85, 0.8],
        "road": [0.38, 0.38, 0.40, 1], "line": WHITE_LINE, "ramp": [0.88, 0.52, 0.20, 1],
        "deck": [0.64, 0.45, 0.26, 1], "rail": [0.42, 0.29, 0.16, 1],
        "sky": {"skyZenith": [0.30, 0.58, 0.94, 1], "skyHorizon": [0.80, 0.89, 0.97, 1],
                "skyNadir": [0.58, 0.68, 0.55, 1], "ambientIntensity": 0.8, "fogStart": 60, "fogEnd": 420},
        "sun": {"rotation": [50, -30, 0], "color": [1.0, 0.96, 0.88, 1], "intensity": 1.0},
        "props": [("Tree", 4), ("Bush", 3), ("Flowers", 3), ("Rock", 1)],
        "density": 1.0,
    },
    "forest": {
        "hills": "forest",
        "ground": [0.27, 0.50, 0.25, 1], "shore": [0.60, 0.56, 0.45, 1], "water": [0.14, 0.45, 0.52, 0.85],
        "road": [0.34, 0.33, 0.33, 1], "line": WHITE_LINE, "ramp": [0.80, 0.55, 0.25, 1],
        "deck": [0.52, 0.36, 0.22, 1], "rail": [0.35, 0.24, 0.14, 1],
        "sky": {"skyZenith": [0.32, 0.55, 0.84, 1], "skyHorizon": [0.74, 0.84, 0.86, 1],
                "skyNadir": [0.40, 0.50, 0.42, 1], "ambientSky": [0.60, 0.74, 0.80, 1],
                "ambientIntensity": 0.82, "fogStart": 35, "fogEnd": 300},
        "sun": {"rotation": [42, 25, 0], "color": [1.0, 0.94, 0.82, 1], "intensity": 1.0},
        "props": [("PineTree", 6), ("TallPine", 4), ("Rock", 1), ("Bush", 1)],
        "density": 1.5,
    },
    "canyon": {
        "hills": "canyon",
        "ground": [0.78, 0.44, 0.27, 1], "shore": [0.92, 0.76, 0.52, 1], "water": [0.18, 0.52, 0.66, 0.85],
        "road": [0.44, 0.38, 0.35, 1], "line": [0.98, 0.88, 0.55, 1], "ramp": [0.92, 0.62, 0.28, 1],
        "deck": [0.56, 0.39, 0.22, 1], "rail": [0.38, 0.26, 0.15, 1],
        "sky": {"skyZenith": [0.24, 0.50, 0.92, 1], "skyHorizon": [0.94, 0.84, 0.70, 1],
                "skyNadir": [0.70, 0.48, 0.36, 1], "ambientGround": [0.62, 0.44, 0.34, 1],
                "ambientIntensity": 0.8, "sunGlow": 0.5, "fogStart": 80, "fogEnd": 480},
        "sun": {"rotation": [58, 40, 0], "color": [1.0, 0.92, 0.78, 1], "intensity": 1.1},
        "props": [("Cactus", 4), ("RedRock", 3), ("Mesa", 1), ("Bush", 1)],
        "density": 0.8,
    },
    "snow": {
        "hills": "mountains",
        "ground": [0.95, 0.94, 0.88, 1], "shore": [0.58, 0.60, 0.63, 1], "water": [0.30, 0.58, 0.80, 0.85],
        "road": [0.30, 0.31, 0.35, 1], "line": [0.98, 0.78, 0.18, 1], "ramp": [0.85, 0.30, 0.22, 1],
        "deck": [0.46, 0.33, 0.22, 1], "rail": [0.32, 0.22, 0.14, 1],
        "sky": {"skyZenith": [0.24, 0.46, 0.86, 1], "skyHorizon": [0.70, 0.80, 0.95, 1],
                "skyNadir": [0.80, 0.84, 0.90, 1], "ambientSky": [0.76, 0.78, 0.84, 1],
                "ambientGround": [0.72, 0.72, 0.72, 1], "ambientIntensity": 0.75,
                "fogStart": 50, "fogEnd": 360},
        "sun": {"rotation": [34, -60, 0], "color": [0.96, 0.97, 1.0, 1], "intensity": 1.0},
        "props": [("SnowPine", 6), ("SnowRock", 2)],
        "density": 1.2,
    },
    "seaside": {
        "hills": "coast",
        "ground": [0.50, 0.62, 0.34, 1], "shore": [0.92, 0.78, 0.56, 1], "water": [0.24, 0.40, 0.66, 0.88],
        "road": [0.36, 0.34, 0.36, 1], "line": WHITE_LINE, "ramp": [0.90, 0.48, 0.26, 1],
        "deck": [0.58, 0.40, 0.26, 1], "rail": [0.40, 0.27, 0.16, 1],
        "sky": {"skyZenith": [0.22, 0.28, 0.68, 1], "skyHorizon": [1.0, 0.66, 0.44, 1],
                "skyNadir": [0.34, 0.30, 0.42, 1], "ambientSky": [0.68, 0.58, 0.70, 1],
                "ambientGround": [0.58, 0.46, 0.40, 1], "ambientIntensity": 0.9, "sunGlow": 0.9,
                "fogStart": 70, "fogEnd": 460},
        "sun": {"rotation": [20, 160, 0], "color": [1.0, 0.72, 0.50, 1], "intensity": 1.0},
        "props": [("Palm", 5), ("Bush", 2), ("Rock", 2)],
        "density": 0.9,
    },
}
