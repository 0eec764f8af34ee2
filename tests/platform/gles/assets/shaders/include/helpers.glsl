// Helpers with a mistake on line 4.
vec4 brighten(vec4 c) {
    return c * 2.0;
    return c + missing;
}
