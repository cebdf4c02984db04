"""The answers to requests, in one module for each topic. A handler gets the connection and the request's record."""

from topics import account, battle, holdings, tower

HANDLERS = account.HANDLERS | battle.HANDLERS | holdings.HANDLERS | tower.HANDLERS
