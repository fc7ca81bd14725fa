#!/usr/bin/env python3
"""Rewrites content JSON files in the house layout: short values on one line, long ones broken
up one entry per line. Usage: scripts/format_content.py content/templates/*.json"""
import json,sys,glob
def fmt(v, ind=0, width=110):
    one=json.dumps(v, separators=(', ', ': '))
    if len(one)+ind <= width or not isinstance(v,(dict,list)) or not v:
        return one
    pad=' '*(ind+1)
    if isinstance(v,list):
        return '[\n'+',\n'.join(pad+fmt(x,ind+1,width) for x in v)+'\n'+' '*ind+']'
    items=[]
    for k,x in v.items():
        key=json.dumps(k)+': '
        items.append(pad+key+fmt(x,ind+1+len(key),width) if not isinstance(x,(dict,list)) or len(json.dumps(x))+ind+len(key)<=width else pad+key+fmt(x,ind+1,width))
    return '{\n'+',\n'.join(items)+'\n'+' '*ind+'}'
for f in sys.argv[1:]:
    d=json.load(open(f))
    open(f,'w').write(fmt(d)+'\n')
