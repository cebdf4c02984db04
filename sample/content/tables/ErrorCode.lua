-- What the login screen says for an error code that has more to say than its number. Authored in Chinese.
return {
    { ID = 303, Text = "荒原上人太多了，请排队等候。" },
    { ID = 506, Text = "荒原正在维护，请稍后再来。" },
    { ID = 507, Text = "游戏有新版本了，请更新。" },
}
