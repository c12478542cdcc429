/*
 * Holds the device operations' built-in Russian status texts, the list OperationHost::Messages()
 * returns unless a front end overrides it with its own.
 */
#include "StatusSink.h"

namespace krv {

// Every caller gets a reference to the same list; C++ builds a function-local static once, on the
// first call, even if threads call at the same time.
const QStringList& DefaultStatusMessages()
{
    // Twenty texts in a fixed order, the count OperationHost promises. The first and the fourth
    // end in a space, so text placed after them stays separate.
    static const QStringList texts = {
        QStringLiteral("Невозможно открыть "),
        QStringLiteral("Идентификация..."),
        QStringLiteral("Передача данных в память контроллера..."),
        QStringLiteral("Ошибка порта "),
        QStringLiteral("Чтение данных из памяти контроллера..."),
        QStringLiteral("Программирование завершено успешно"),
        QStringLiteral("Ошибка, найдены несоответствия в данных"),
        QStringLiteral("Данные считаны"),
        QStringLiteral("Данные в памяти контроллера аналогичны текущим"),
        QStringLiteral("Данные в памяти контроллера отличаются от текущих"),
        QStringLiteral("Версия устройства считана"),
        QStringLiteral("Данные переданы"),
        QStringLiteral("Перезагрузка устройства инициированна"),
        QStringLiteral("Нет корректного ответа от устройства"),
        QStringLiteral("Нет ответа от устройства"),
        QStringLiteral("Ошибка передачи данных, код 1"),
        QStringLiteral("Ошибка передачи данных, код 2"),
        QStringLiteral("Ошибка передачи данных, код 3"),
        QStringLiteral("Внутренняя ошибка взаимодействия с FLASH памятью"),
        QStringLiteral("Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд управляющих команд "
                       "не могут быть выполнены"),
    };
    return texts;
}

} // namespace krv
