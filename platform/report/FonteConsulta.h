#pragma once
// A row source over an SQL query of the database session, for reports fed
// straight from SQL. Column kinds come from the declared column types (DATE
// is a date, NUMBER/INTEGER a number, BLOB a picture, anything else text).
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/report/FonteDeLinhas.h"

namespace report {

class FonteConsulta : public FonteDeLinhas {
public:
  // The statement is prepared now and run by Reinicia/Proxima; user values
  // go in `params`, never into the SQL text.
  FonteConsulta(db::Connection& c, const std::string& sql, db::Params params = {});

  const std::vector<CampoFonte>& Campos() const override { return campos_; }
  void Reinicia() override;
  bool Proxima() override;
  db::Value Valor(size_t indice) const override;

  // Display names for the columns (by name, letter case ignored).
  void Rotulo(const std::string& campo, const std::string& rotulo);

private:
  db::Statement stmt_;
  db::Params params_;
  std::vector<CampoFonte> campos_;
  bool temLinha_ = false;
};

}  // namespace report
