<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TFrm_Sel_Com</name>
    <message>
        <source>Тип связи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP-адрес:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLoginFrm</name>
    <message>
        <source>登录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>登陆(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TShowStatusFrm</name>
    <message>
        <source>Пожалуйста подождите- - - - - -</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TUserManageFrm</name>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动登陆</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWaitingFrm</name>
    <message>
        <source>等待仪表写入配置，大概需要35秒，请稍候- - - - - -</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAddUser</name>
    <message>
        <source>创建用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认密码:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmChangePassword</name>
    <message>
        <source>修改密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>旧密码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新密码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认密码:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmInputBox</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在下面输入记录名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_about</name>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эл. почта: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© %1. Все права защищены.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_splash</name>
    <message>
        <source>CHINESE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пожалуйста подождите- - - - -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
