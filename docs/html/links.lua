-- Links between the Markdown pages become links between their HTML pages:
-- "page.md#entry" -> "page.html#entry", a folder's README.md -> its index.html.
function Link(link)
  local target = link.target
  if target:match("^%a[%w+.-]*:") then return nil end  -- a scheme: left as it is
  local path, fragment = target:match("^([^#]*)(#?.*)$")
  if path:match("%.md$") then
    path = path:gsub("README%.md$", "index.md"):gsub("%.md$", ".html")
    link.target = path .. fragment
  end
  return link
end
