namespace present_placeholder {}
