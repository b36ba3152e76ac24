// The organisations area: the user's organisations and address book,
// members and roles, join and creation applications, the organisation
// search and editing, the area tree.
#include "demo_world.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::organisations {

// Plays the organisation side of the service from data held in memory: initialState() sets up
// companies, member lists and applications, and addOrganisationRoutes() registers the handlers
// that share this one State. Whether a user belongs to an organisation, and in which role, is
// asked of the session, while the member lists feed what is displayed; leaving and role changes
// therefore write to both. Applications arriving at the demo firm are kept apart from those a user
// has sent, and each list has its own routes. After members are added or removed, countMembers()
// brings the displayed head count back in line.
struct State
{
    Json companies = Json::object(); // by id
    // Only organisations with an entry here have their head count derived from it; the others keep
    // the fixed number given to company().
    Json members = Json::object(); // by company id: list of members
    Json joinApplications = Json::array(); // applications to the demo firm, waiting
    // Each value is a JSON array in the order of applying. A user without an entry has no
    // applications, so readers use value() with an empty array as the fallback.
    QHash<QString, Json> ownJoins; // the user's own join applications, by user id
    QHash<QString, Json> ownCreations; // the user's own creation applications, by user id
    // Shared by join and creation applications and raised after use. If a join comes first it gets
    // "join-1", and a creation after it gets "create-2".
    int nextId = 1;
};

// Fills a full organisation record; what isn't a parameter is the same for all. The credit code is
// built from the id, so it differs between organisations: "501" gives "91330100MA2501X", the text
// that checkDuplicate compares with.
Json company(const char *id, const char *name, const char *nick, const char *type, const char *areas,
    const char *areaNames, int people)
{
    return Json { { "id", id }, { "companyName", name }, { "nickName", nick }, { "businessType", type },
        { "address", "浙江省杭州市西湖区文三路 90 号" }, { "serviceAreas", areas }, { "serviceAreasName", areaNames },
        { "socialCreditCode", std::string("91330100MA2") + id + "X" }, { "companyDescription", "演示机构，数据仅供体验。" },
        { "isHideMobile", "0" }, { "totalPeople", people }, { "applyCount", 0 }, { "enterTime", "2024-03-01" },
        { "corporateName", "周明" }, { "corporatePhone", "13700000001" }, { "adminIsCreator", true },
        { "adminName", "林澄" }, { "adminPhone", "13800000000" } };
}

// A person's membership of one organisation: its id (`ecId`) names that
// organisation and person, as leaving or a role change acts on that one only.
Json member(const char *companyId, const char *id, const char *name, const char *mobile, const char *role)
{
    // The joined id looks like "ec-501-9001". User 9001 is in two of the lists, so the person's id
    // alone would hit both entries.
    return Json { { "id", id }, { "employeeName", name }, { "mobile", mobile }, { "role", role }, { "status", "1" },
        { "ecId", std::string("ec-") + companyId + "-" + id }, { "headImgUrl", nullptr }, { "isHideMobile", "0" },
        { "orderReceivingStatus", "1" }, { "isQualificationCertification", "1" }, { "isRealNameAuthentication", "1" },
        { "description", "" } };
}

std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    // A reference into the state, not a copy, so the assignments below fill the stored object
    // directly.
    Json &all = state->companies;
    all["501"] = company("501", "澄溪演示律师事务所", "澄溪律所", "2", "330100,330200", "杭州市,宁波市", 4);
    all["502"] = company("502", "溪南演示调解中心", "溪南调解", "1", "330100", "杭州市", 3);
    all["503"] = company("503", "钱塘演示律师事务所", "钱塘律所", "2", "330100", "杭州市", 12);
    all["504"] = company("504", "甬江演示律师事务所", "甬江律所", "2", "330200", "宁波市", 8);
    all["505"] = company("505", "明州演示调解中心", "明州调解", "1", "330200", "宁波市", 5);
    all["506"] = company("506", "越城演示人民调解委员会", "越城调解", "1", "330600", "绍兴市", 6);
    // Enough law firms that a search for "律师" fills more than one page.
    const char *places[] = { "东湖", "西溪", "南屏", "北山", "拱宸", "望江", "清波", "湖滨", "运河", "之江", "良渚",
        "临平", "萧山", "滨江", "富春", "桐庐", "淳安", "建德", "安吉", "德清" };
    int next = 511;
    for (const char *place : places) {
        // Ids run from 511 to 530 for the twenty places, clear of the six above. Together with
        // 501, 503 and 504 that makes 23 names containing "律师".
        const std::string id = std::to_string(next++);
        const std::string name = std::string(place) + "演示律师事务所";
        all[id] = company(id.c_str(), name.c_str(), place, "2", "330100", "杭州市", 5);
    }
    // The list lengths, four here and three for 502, match the head counts given to company()
    // above, so the numbers agree before any change is made.
    state->members["501"] = Json::array({ member("501", "9001", "林澄", "13800000000", "-1"),
        member("501", "9011", "陈律", "13800000011", "0"), member("501", "9012", "王安", "13800000012", "1"),
        member("501", "9013", "赵一鸣", "13800000013", "1") });
    state->members["502"] = Json::array({ member("502", "9001", "林澄", "13800000000", "1"),
        member("502", "9021", "孙调", "13800000021", "-1"), member("502", "9022", "周和", "13800000022", "1") });
    // Both applications are addressed to 501. The routes for new members rely on that: they answer
    // from this list for 501 and with nothing for other ids.
    state->joinApplications = Json::array({
        Json { { "id", "ja-1" }, { "companyId", "501" }, { "employeeId", "9031" }, { "employeeName", "吴新" },
            { "mobile", "13800000031" }, { "headImg", nullptr }, { "createTime", "2026-12-10 10:20:00" },
            { "role", "1" }, { "approveStatus", "0" } },
        Json { { "id", "ja-2" }, { "companyId", "501" }, { "employeeId", "9032" }, { "employeeName", "郑晴" },
            { "mobile", "13800000032" }, { "headImg", nullptr }, { "createTime", "2026-12-12 15:40:00" },
            { "role", "1" }, { "approveStatus", "0" } },
    });
    // The demo user founded the mediation centre; the application was approved.
    Json founded = company("502", "溪南演示调解中心", "溪南调解", "1", "330100", "杭州市", 3);
    // company() has set the organisation's own id, but an application is looked up by its own. The
    // id is replaced on this separate record, so the organisation stored under "502" stays as it
    // is.
    founded["id"] = "cr-502";
    founded["status"] = "1";
    founded["applyTime"] = "2024-02-20 10:00:00";
    founded["reviewTime"] = "2024-02-28 16:00:00";
    founded["applyPersonName"] = "林澄";
    founded["applyPersonMobile"] = "13800000000";
    // One mediation centre waits for review, another was rejected.
    Json waiting = company("0", "溪北演示调解中心", "溪北调解", "1", "330100", "杭州市", 0);
    // The "0" given to company() is only a placeholder for an organisation that does not exist
    // yet; the application's id replaces it.
    waiting["id"] = "cr-601";
    // Of the three applications set up here this is the only one with status "0", so it is the one
    // getTodoCompanyByPhone returns at first.
    waiting["status"] = "0";
    waiting["createTime"] = "2026-12-12 09:30:00";
    waiting["adminType"] = "2";
    waiting["corporateIdCard"] = "330100199002020022";
    waiting["corporateIdCardExpireDate"] = "2034-09-30 00:00:00";
    Json rejected = company("0", "溪南第二演示调解中心", "溪南二调", "1", "330100,330200", "杭州市,宁波市", 0);
    rejected["id"] = "cr-602";
    rejected["status"] = "2";
    rejected["createTime"] = "2026-11-20 14:00:00";
    rejected["reviewTime"] = "2026-11-22 10:15:00";
    rejected["refuseReason"] = "营业执照照片不清晰，请重新上传。";
    rejected["adminType"] = "1";
    rejected["corporateName"] = "何静";
    rejected["corporateIdCard"] = "330100197503030033";
    rejected["corporateIdCardExpireDate"] = "2035-03-01 00:00:00";
    // Stored under the user's id, so other users start without any applications. Their order is
    // kept and is also the order in which the list route shows them.
    state->ownCreations.insert(
        QStringLiteral("9001"), Json::array({ std::move(founded), std::move(waiting), std::move(rejected) }));
    // Joining: one accepted, one withdrawn, one refused (to apply again).
    state->ownJoins.insert(QStringLiteral("9001"),
        Json::array({ Json { { "joinId", "join-a" }, { "companyId", "503" }, { "companyName", "钱塘演示律师事务所" },
                          { "approveStatus", "1" }, { "createTime", "2026-11-02 09:00:00" },
                          { "approvalTime", "2026-11-03 15:00:00" } },
            Json { { "joinId", "join-b" }, { "companyId", "505" }, { "companyName", "明州演示调解中心" },
                { "approveStatus", "8" }, { "createTime", "2026-11-05 11:00:00" },
                { "cancelTime", "2026-11-06 08:45:00" } },
            Json { { "joinId", "join-c" }, { "companyId", "504" }, { "companyName", "甬江演示律师事务所" },
                { "approveStatus", "2" }, { "createTime", "2026-10-20 10:00:00" },
                { "approvalTime", "2026-10-21 09:30:00" }, { "approveRemark", "请补充执业证明。" } } }));
    return state;
}

// An organisation with a member list tells its size as its head count.
void countMembers(State &state, const std::string &companyId)
{
    // Both lookups must succeed first: operator[] would add an empty entry for an unknown id.
    // Organisations without a member list keep their fixed number. For 501 the count goes from 4
    // to 5 once one application is approved.
    if (state.companies.contains(companyId) && state.members.contains(companyId))
        state.companies[companyId]["totalPeople"] = state.members[companyId].size();
}

// Checks for a signed-in user first, so a request without one counts as not being a member.
bool isMember(const DemoRequest &request)
{
    return request.user() && request.user()->member;
}

// The demo organisations the user belongs to, in id order.
QStringList ownCompanies(const DemoSession &session, const DemoRequest &request)
{
    // Only 501 and 502 are asked about, and the session decides, not the member lists. Being
    // approved into or removed from a list therefore has no effect here by itself.
    QStringList ids;
    for (const char *id : { "501", "502" }) {
        if (session.belongsTo(request.user(), QLatin1String(id)))
            ids.append(QLatin1String(id));
    }
    return ids;
}

// The organisations the search finds: by name (any part) or by id.
Json search(const State &state, const QString &condition)
{
    Json rows = Json::array();
    for (const auto &[id, record] : state.companies.items()) {
        const QString name = QString::fromStdString(record.value("companyName", std::string()));
        // The name matches on any part, the id only as a whole: "503" finds one firm, while "50"
        // finds nothing by id. An empty condition returns every organisation.
        if (condition.isEmpty() || name.contains(condition) || QString::fromStdString(id) == condition)
            rows.push_back(Json { { "id", id }, { "companyName", record["companyName"] },
                { "businessType", record["businessType"] } });
    }
    return rows;
}

// As the service sends it: one root whose nodes are the provinces. 舟山市 has
// no districts.
Json areaTree()
{
    // Takes the children by value and moves them in, so nested calls build the tree without
    // copying the lower levels again.
    const auto node = [](const char *id, const char *name, Json children) {
        return Json { { "id", id }, { "text", name }, { "isSelect", false }, { "nodes", std::move(children) } };
    };
    // A leaf still carries an empty nodes array, so each level has the same fields and a client
    // can walk the tree without testing for the key.
    const auto leaf = [&node](const char *id, const char *name) { return node(id, name, Json::array()); };
    // Json::array is spelled out because a bare brace list may be read as an object or a single
    // value, depending on its contents. Here even a level with one entry has to stay an array.
    return Json::array({ node("100000", "中国",
        Json::array({
            node("330000", "浙江省",
                Json::array({ node("330100", "杭州市",
                                  Json::array({ leaf("330102", "上城区"), leaf("330106", "西湖区"),
                                      leaf("330108", "滨江区") })),
                    node("330200", "宁波市", Json::array({ leaf("330203", "海曙区"), leaf("330212", "鄞州区") })),
                    node("330600", "绍兴市", Json::array({ leaf("330602", "越城区"), leaf("330603", "柯桥区") })),
                    leaf("330900", "舟山市") })),
            node("310000", "上海市",
                Json::array(
                    { node("310100", "上海市", Json::array({ leaf("310101", "黄浦区"), leaf("310104", "徐汇区") })) })),
        })) });
}

// Turns a stored application into the form the review page gets. It works on a copy, so the stored
// record keeps its original types and may be converted again on the next request.
Json reviewDetail(const Json &application)
{
    Json detail = application;
    // The form sends truth values and numbers; the review record carries texts.
    for (auto &[key, value] : detail.items()) {
        // value refers to the entry inside detail, so assigning to it changes the result. True
        // becomes "1" and false "0"; a number such as 12 becomes the text "12". Only personLimit
        // stays a number, and texts, nulls, arrays and objects pass through unchanged.
        if (value.is_boolean())
            value = value.get<bool>() ? "1" : "0";
        else if (value.is_number() && key != "personLimit")
            value = value.dump();
    }
    // Both lists are always present and empty in the answer, replacing whatever the submitted form
    // had under these names.
    detail["areaEntityList"] = Json::array();
    detail["todoCompanyAnnexList"] = Json::array();
    return detail;
}

} // namespace standin::organisations

namespace standin {

void addOrganisationRoutes(DemoRouter &router, DemoSession &session)
{
    using namespace standin::organisations;
    // The handlers copy the shared_ptr and so keep this object alive between requests. The session
    // is captured by reference and must outlive the router.
    auto state = initialState();
    const QString companyI = QStringLiteral("/user-service/companyI/");
    const QString employeeApp = QStringLiteral("/user-service/employeeAppI/");
    const QString todoCompany = QStringLiteral("/user-service/todoCompany/");

    router.on(companyI + QStringLiteral("getLoginUserFirmAndMediationOrg"), [state, &session](const DemoRequest &request) {
        Json rows = Json::array();
        // The records are read from the state at request time, so edits to the description, areas
        // or head count appear at once.
        for (const QString &id : ownCompanies(session, request))
            rows.push_back(state->companies[id.toStdString()]);
        return ok(rows);
    });
    // One handler serves both search paths below. It never looks at the user, which is why it can
    // also answer the path used without a login.
    const Route searchRoute = [state](const DemoRequest &request) {
        return ok(pageOf(search(*state, request.criterion("companyCondition")), request));
    };
    router.on(companyI + QStringLiteral("searchInfoPageByCondition"), searchRoute);
    router.on(QStringLiteral("/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"), searchRoute);
    router.on(companyI + QStringLiteral("companyEditApp"), [state](const DemoRequest &request) {
        const std::string id = request.criterion("id").toStdString();
        // Must come before the operator[] access below, which would otherwise create an empty
        // organisation under the unknown id.
        if (!state->companies.contains(id))
            return refused(QStringLiteral("机构不存在"));
        Json &record = state->companies[id];
        // Only these four fields can be edited, and only those present in the body are touched.
        // Anything else sent along, such as a company name or credit code, is ignored.
        for (const char *key : { "nickName", "companyDescription", "serviceAreas", "serviceAreasName" }) {
            if (request.body().contains(key))
                record[key] = request.body()[key];
        }
        return ok(record);
    });
    router.on(companyI + QStringLiteral("updateIsHideMobile"), [state](const DemoRequest &request) {
        const std::string id = request.queryOr(QStringLiteral("companyId")).toStdString();
        // An unknown id changes nothing, yet the answer is the same as after a change.
        if (state->companies.contains(id))
            state->companies[id]["isHideMobile"] = text(request.queryOr(QStringLiteral("isHideMobile")));
        return ok(nullptr);
    });

    router.on(employeeApp + QStringLiteral("getNormalEmployeeCompanyList"), [state, &session](const DemoRequest &request) {
        Json rows = Json::array();
        const QString name = request.criterion("searchName");
        for (const QString &company : ownCompanies(session, request)) {
            const std::string id = company.toStdString();
            Json members = Json::array();
            // The search text narrows the members, not the organisations: one without a match is
            // still listed, with an empty empList. Paging further down counts organisations as
            // well, not people.
            for (const Json &one : state->members[id]) {
                if (name.isEmpty() || QString::fromStdString(one["employeeName"].get<std::string>()).contains(name))
                    members.push_back(one);
            }
            const Json &record = state->companies[id];
            // The role comes from the session, so it follows setRole(). The number of new
            // applicants is taken from the waiting list for 501 and is 0 for the other
            // organisation.
            rows.push_back(Json { { "companyId", id }, { "role", text(session.roleIn(request.user(), company)) },
                { "businessType", record["businessType"] }, { "status", "1" },
                { "totalNewEmployee", id == "501" ? state->joinApplications.size() : 0 },
                { "company", record }, { "empList", std::move(members) } });
        }
        return ok(pageOf(rows, request));
    });
    router.on(employeeApp + QStringLiteral("leaveAndDelete"), [state, &session](const DemoRequest &request) {
        const std::string ecId = request.queryOr(QStringLiteral("ecId")).toStdString();
        // The ecId alone is given, so all lists are searched. It names one person in one
        // organisation: "ec-502-9001" removes user 9001 from 502 and leaves the entry in 501
        // alone. An ecId that matches nothing leaves the lists as they were.
        for (auto &[id, list] : state->members.items()) {
            Json kept = Json::array();
            for (const Json &one : list) {
                if (one["ecId"] != ecId)
                    kept.push_back(one);
                else
                    session.setRole(QString::fromStdString(one["id"].get<std::string>()), QString::fromStdString(id), {});
            }
            // Replaced only after the inner loop has finished, as that loop still reads the old
            // list. The session's role was cleared in the same pass, so the list and the session
            // agree.
            list = std::move(kept);
        }
        // Counting comes after all lists are final. It writes to the companies only, so the member
        // lists being iterated here are not disturbed.
        for (const auto &[id, list] : state->members.items())
            countMembers(*state, id);
        return ok(nullptr);
    });
    router.on(employeeApp + QStringLiteral("setAdmin"), [state, &session](const DemoRequest &request) {
        const std::string ecId = request.queryOr(QStringLiteral("ecId")).toStdString();
        // Exactly "1" makes the person an administrator; any other value sets them back to an
        // ordinary member.
        const bool grant = request.queryOr(QStringLiteral("isAdmin")) == QLatin1String("1");
        for (auto &[id, list] : state->members.items()) {
            for (Json &one : list) {
                // The super administrator is left out, so this route can neither lower nor replace
                // that role. The request is still answered as done.
                if (one["ecId"] == ecId && one["role"] != kSuperAdministrator) {
                    one["role"] = grant ? kAdministrator : kMember;
                    // The list entry and the session have to change together: the address book
                    // shows its own role from the session and the members' roles from the list.
                    session.setRole(QString::fromStdString(one["id"].get<std::string>()), QString::fromStdString(id),
                        QLatin1String(grant ? kAdministrator : kMember));
                }
            }
        }
        return ok(nullptr);
    });
    router.on(employeeApp + QStringLiteral("countNewEmployee"), [state](const DemoRequest &request) {
        // Counts the same list that getTodoEmpByComId returns, so the number and the rows agree.
        // It falls as soon as an application is decided.
        return ok(request.queryOr(QStringLiteral("companyId")) == QLatin1String("501")
                ? state->joinApplications.size()
                : 0);
    });
    router.on(employeeApp + QStringLiteral("getTodoEmpByComId"), [state](const DemoRequest &request) {
        return ok(request.queryOr(QStringLiteral("companyId")) == QLatin1String("501") ? state->joinApplications
                                                                                        : Json::array());
    });
    router.onPrefix(employeeApp + QStringLiteral("getById/"), [state](const DemoRequest &request) {
        const std::string id = request.tailAt(0).toStdString();
        // Looks in three places in turn: applications received by the demo firm, then the user's
        // own, then a fixed answer. The received ones are found by id, the user's own by joinId.
        for (const Json &one : state->joinApplications) {
            if (one["id"] == id)
                return ok(one);
        }
        if (request.user()) {
            for (const Json &one : state->ownJoins.value(request.user()->id, Json::array())) {
                if (one["joinId"] == id) {
                    // The user's records have a joinId but no id, so the id is added to a copy and
                    // the stored record stays unchanged.
                    Json detail = one;
                    detail["id"] = id;
                    return ok(detail);
                }
            }
        }
        // An id found nowhere gets this accepted application to 503 with the requested id put in,
        // rather than an error.
        return ok(Json { { "id", text(request.tailAt(0)) }, { "companyId", "503" }, { "approveStatus", "1" },
            { "createTime", "2026-11-02 09:00:00" }, { "approvalTime", "2026-11-03 15:00:00" } });
    });
    router.on(employeeApp + QStringLiteral("searchSelfAllApplyEmployeeCompanyList"),
        [state](const DemoRequest &request) {
            if (!request.user())
                return ok(Json::array());
            return ok(state->ownJoins.value(request.user()->id, Json::array()));
        });

    router.on(QStringLiteral("/user-service/todoEmployeeAppI/saveApplyInfo"), [state, &session](const DemoRequest &request) {
        if (!request.user())
            return refused(QStringLiteral("请先登录"));
        const std::string companyId = request.queryOr(QStringLiteral("companyId")).toStdString();
        if (!state->companies.contains(companyId))
            return refused(QStringLiteral("机构不存在"));
        // The checks go from the user to the organisation to the membership, and each returns
        // before anything is stored. A refused request therefore uses up no number. User 9001 is
        // turned down here for 501 and 502 while the session still counts them as belonging there.
        if (session.belongsTo(request.user(), QString::fromStdString(companyId)))
            return refused(QStringLiteral("您已是该机构成员，无需重复申请"));
        const std::string id = "join-" + std::to_string(state->nextId++);
        // For a user's first application operator[] adds a null entry, which the check below turns
        // into an array. The application goes into the applicant's own list; the demo firm's
        // waiting list is not touched.
        Json &mine = state->ownJoins[request.user()->id];
        if (!mine.is_array())
            mine = Json::array();
        mine.push_back(Json { { "joinId", id }, { "createId", nullptr }, { "companyId", companyId },
            { "companyName", state->companies[companyId]["companyName"] },
            { "nickName", state->companies[companyId]["nickName"] }, { "status", "0" }, { "approveStatus", "0" },
            { "createTime", "2026-12-14 09:00:00" } });
        return ok(id);
    });
    router.on(QStringLiteral("/user-service/todoEmployeeAppI/todoApproveEmployee"), [state](const DemoRequest &request) {
        const std::string id = request.queryOr(QStringLiteral("id")).toStdString();
        Json kept = Json::array();
        for (const Json &one : state->joinApplications) {
            // Every other application is kept. The one decided on is left out whether it was
            // approved or not, so it can't be handled twice.
            if (one["id"] != id) {
                kept.push_back(one);
                continue;
            }
            // Only "1" adds a member, with role "1". Approving ja-1 appends person 9031 with the
            // ecId "ec-501-9031". The temporary strings live until the statement ends, and
            // member() has copied them by then.
            if (request.queryOr(QStringLiteral("approveStatus")) == QLatin1String("1"))
                state->members["501"].push_back(member("501", one["employeeId"].get<std::string>().c_str(),
                    one["employeeName"].get<std::string>().c_str(), one["mobile"].get<std::string>().c_str(), "1"));
        }
        state->joinApplications = std::move(kept);
        // Runs after a refusal too, when it simply writes the same number again.
        countMembers(*state, "501");
        return ok(nullptr);
    });
    router.on(QStringLiteral("/user-service/todoemployeeI/updateStatus"), [state](const DemoRequest &request) {
        if (request.user()) {
            // Iterating the null entry that operator[] adds for a user without applications does
            // nothing, so no further check is needed. Only the user's own applications can be
            // reached this way.
            for (Json &one : state->ownJoins[request.user()->id]) {
                if (one["joinId"] == request.queryOr(QStringLiteral("id")).toStdString()) {
                    one["approveStatus"] = text(request.queryOr(QStringLiteral("status")));
                    one["cancelTime"] = "2026-12-14 10:00:00";
                }
            }
        }
        return ok(nullptr);
    });

    router.on(todoCompany + QStringLiteral("searchCreateCompanyInfoById"), [state](const DemoRequest &request) {
        const std::string id = request.queryOr(QStringLiteral("companyId")).toStdString();
        // An unknown id gives an empty object instead of a refusal, so the client has to check for
        // missing fields.
        return ok(state->companies.contains(id) ? state->companies[id] : Json::object());
    });
    router.onPrefix(todoCompany + QStringLiteral("checkDuplicate/"), [state](const DemoRequest &request) {
        for (const auto &[id, record] : state->companies.items()) {
            // Compares with the existing organisations only; codes in applications still waiting
            // are not looked at. "91330100MA2501X" answers true because it is the code of 501.
            if (record["socialCreditCode"] == request.tailAt(0).toStdString())
                return ok(true);
        }
        return ok(false);
    });
    router.on(todoCompany + QStringLiteral("saveInfo"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(QStringLiteral("请先登录"));
        // A body that is not an object is replaced by an empty one, as the assignments by key
        // below would throw on an array or a plain value.
        Json application = request.body().is_object() ? request.body() : Json::object();
        const std::string id = "create-" + std::to_string(state->nextId++);
        // Set after the form has been copied, so an id, status or applicant sent by the client is
        // overwritten. A new application thus always starts at "0" and carries the signed-in
        // user's name and number.
        application["id"] = id;
        application["status"] = "0";
        application["applyTime"] = "2026-12-14 10:00:00";
        application["applyPersonName"] = text(request.user()->name);
        application["applyPersonMobile"] = text(request.user()->mobile);
        Json &mine = state->ownCreations[request.user()->id];
        if (!mine.is_array())
            mine = Json::array();
        mine.push_back(std::move(application));
        return ok(id);
    });
    router.on(todoCompany + QStringLiteral("getTodoCompanyByPhone"), [state](const DemoRequest &request) {
        if (request.user()) {
            // Returns the first waiting application in stored order. For user 9001 that is cr-601,
            // and one saved later appears only once cr-601 has left status "0". The search goes by
            // the signed-in user; no phone number is read.
            for (const Json &one : state->ownCreations.value(request.user()->id, Json::array())) {
                if (one["status"] == "0")
                    return ok(reviewDetail(one));
            }
        }
        return ok(nullptr);
    });
    router.onPrefix(todoCompany + QStringLiteral("findById/"), [state](const DemoRequest &request) {
        if (request.user()) {
            // Only the user's own applications are searched, so another user's id ends in the same
            // refusal as an unknown one.
            for (const Json &one : state->ownCreations.value(request.user()->id, Json::array())) {
                if (one["id"] == request.tailAt(0).toStdString())
                    return ok(reviewDetail(one));
            }
        }
        return refused(QStringLiteral("申请不存在"));
    });
    router.on(todoCompany + QStringLiteral("searchSelfAllCreateCompanyList"), [state](const DemoRequest &request) {
        Json rows = Json::array();
        if (request.user()) {
            // Gives the list a short row per application. The id and status are set on every
            // stored record, but the names come from the submitted form and may be missing, in
            // which case null is sent.
            for (const Json &one : state->ownCreations.value(request.user()->id, Json::array()))
                rows.push_back(Json { { "createId", one["id"] }, { "joinId", nullptr },
                    { "companyName", one.value("companyName", Json()) }, { "nickName", one.value("nickName", Json()) },
                    { "status", one["status"] }, { "approveStatus", nullptr } });
        }
        return ok(rows);
    });
    router.on(todoCompany + QStringLiteral("updateStatus"), [state](const DemoRequest &request) {
        if (request.user()) {
            for (Json &one : state->ownCreations[request.user()->id]) {
                if (one["id"] == request.queryOr(QStringLiteral("id")).toStdString()) {
                    // The new status is stored as sent. Once it is no longer "0",
                    // getTodoCompanyByPhone passes over this application and goes on to the next
                    // waiting one.
                    one["status"] = text(request.queryOr(QStringLiteral("status")));
                    one["cancelTime"] = "2026-12-14 10:00:00";
                }
            }
        }
        return ok(nullptr);
    });

    router.on(QStringLiteral("/user-service/area/getAreaTree"), [](const DemoRequest &) { return ok(areaTree()); });
    router.onPrefix(QStringLiteral("/user-service/area/findAreaByEmployeeId/"), [](const DemoRequest &request) {
        // The answer depends only on whether the signed-in user is a member; the employee id in
        // the path is not read.
        if (!isMember(request))
            return ok(Json::array());
        // A province holding a city with districts and one without; the
        // province comes twice, as the service sometimes sends it.
        const Json hangzhou { { "id", "330100" }, { "text", "杭州市" },
            { "nodes", Json::array({ Json { { "id", "330106" }, { "text", "西湖区" }, { "nodes", Json::array() } },
                           Json { { "id", "330108" }, { "text", "滨江区" }, { "nodes", Json::array() } } }) } };
        const Json zhoushan { { "id", "330900" }, { "text", "舟山市" }, { "nodes", Json::array() } };
        const Json zhejiang { { "id", "330000" }, { "text", "浙江省" }, { "nodes", Json::array({ hangzhou, zhoushan }) } };
        // The same province is sent twice, with two districts under 杭州市 and none under 舟山市. A
        // client has to merge the repeated entry and cope with a city whose nodes are empty.
        return ok(Json::array({ zhejiang, zhejiang }));
    });
}

} // namespace standin
