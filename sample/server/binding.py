"""The web server's account binding: the eight form posts of the binding panels, each with a canned answer.

A test puts another answer in place with the order `web_answer`; `reset` brings back the canned ones.
"""

import json

from aiohttp import web

_ROLES = {
    "Error": 0,
    "RoleInfo": [
        {
            "Name": "Wren",
            "CreateTime": 1700000000000,
            "Level": 12,
            "StaticCardCount": 140,
            "Cur_headPic": 3,
            "Cur_headPicEx": 0,
            "Cur_UserTitle": "3,7",
            "Cur_backGround": 2,
            "AccountType": "steam",
        },
        {
            "Name": "Corvid",
            "CreateTime": 1710000000000,
            "Level": 4,
            "StaticCardCount": 61,
            "Cur_headPic": 1,
            "Cur_headPicEx": 1,
            "Cur_UserTitle": "1,2",
            "Cur_backGround": 1,
            "AccountType": "orvo",
        },
    ],
}

CANNED = {
    "/QueryBindInfo": {"error": 0},
    "/queryRoleBindInfo": _ROLES,
    "/queryBindRole": {"uid": ""},
    "/bindAccount": {"error": 0},
    "/tolvanenormal": {"status": 1, "userId": "orvo-7", "token": "orvo-token"},
    "/tolvanemobile": {"status": 1, "userId": "orvo-7", "token": "orvo-token"},
    "/tolvanesendsms": {"status": 1},
    "/UpdateTolvaneInfo": {"error": 0},
}


class BindingDesk:
    def __init__(self, record):
        #: Called with each request and its form, so that the web server's log lists it.
        self._record = record
        self.answers: dict[str, str] = {}

    def reset(self):
        self.answers.clear()

    def routes(self):
        return [web.post(f"/r/{{app}}{path}", self._answer) for path in CANNED]

    async def _answer(self, request):
        self._record(request, dict(await request.post()))
        path = "/" + request.path.rsplit("/", 1)[1]
        text = self.answers.get(path)
        return web.Response(text=json.dumps(CANNED[path]) if text is None else text, content_type="application/json")
