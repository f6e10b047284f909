#pragma once
// One entry of a column-to-JSON field map: which dataset column gives the
// value, how it is written, and under which key of the outside API's JSON.
#include <memory>
#include <string>
#include <vector>

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
  TDeDadosParaJSON(std::string nomeColunaDataSet, TJSONTipoCampo tipo, std::string nomeColunaAPI)
      : FNomeColunaDataSet(std::move(nomeColunaDataSet)), FTipoDoCampoJSON(tipo), FNomeColunaAPI(std::move(nomeColunaAPI)) {}

  const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
  TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
  const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
  void SetNomeColunaDataSet(const std::string& v) { FNomeColunaDataSet = v; }
  void SetTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }
  void SetNomeColunaAPI(const std::string& v) { FNomeColunaAPI = v; }

private:
  std::string FNomeColunaDataSet;
  TJSONTipoCampo FTipoDoCampoJSON;
  std::string FNomeColunaAPI;
};

// A field map: entries in insertion order, found by column name without regard to case.
class TMapaCamposJSON {
public:
  void Add(std::string coluna, TJSONTipoCampo tipo, std::string chaveApi);
  // The first entry of that column, or nullptr.
  const TDeDadosParaJSON* Find(const std::string& coluna) const;
  size_t Count() const { return entries_.size(); }
  const TDeDadosParaJSON& operator[](size_t i) const { return *entries_[i]; }

private:
  std::vector<std::unique_ptr<TDeDadosParaJSON>> entries_;
};
