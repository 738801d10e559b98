#pragma once

#include "platform/Database.h"

#include <QString>

// A fresh company file made from the template schema and rows, in the test's
// own folder. abrirComoConexion() also makes it the program's open company
// (glbConexion, glbRutaEmpresa).
class EmpresaPrueba {
public:
    EmpresaPrueba();
    ~EmpresaPrueba();
    const QString& ruta() const { return ruta_; }
    Database& abrirComoConexion();
    // Adds an employee and returns its id.
    int empleado(const QString& apodo, const QString& dpto = {}, int fechaAntig = -1, int cese = -1);
    // Adds a worked shift type with ranges given as minute pairs; returns its id.
    int tipoTurno(const QString& abrev, std::initializer_list<std::pair<int, int>> tramos,
                  const QString& nombre = {});
    // Adds a shift; returns its id.
    int turno(int idEmpleado, int dia, int idTipoDia);

    static QString rutaDatos(); // the source data folder (schema, template rows)
    // The sample company as the build makes it (schema, template rows, then the
    // sample scripts in name order), written anew as Ejemplo.kvn in the folder
    // given (the test's own by default); returns its path.
    static QString crearEjemplo(const QString& carpeta = {});

private:
    Database& db();
    QString ruta_;
    Database propia_;
    bool comoConexion_ = false;
};
