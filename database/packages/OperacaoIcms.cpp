// The ICMS of an outgoing item put to the note's parties: the CFOP family by
// destination, the interstate rate, the export's immunity and the simple
// national regime (rules in database/packages/README.md, "ICMS and CFOP by
// destination").
#include <set>

#include "database/packages/Faturamento.h"

namespace database::packages {

namespace {

std::string Apara(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The states of the South and Southeast but Espírito Santo: from them to any
// other state the interstate rate is 7 %, between them 12 %.
bool SulSudeste(const std::string& uf) {
  static const std::set<std::string> estados{"SP", "RJ", "MG", "PR", "SC", "RS"};
  return estados.count(uf) > 0;
}

}  // namespace

int DestinoOperacao(const std::string& ufOrigem, const std::string& ufDestino) {
  const std::string destino = Apara(ufDestino);
  if (destino == "EX") return 3;
  // Without both states the operation is taken as the issuer's own state's.
  if (destino.empty() || Apara(ufOrigem).empty() || destino == Apara(ufOrigem)) return 1;
  return 2;
}

OperacaoIcms AplicaOperacaoIcms(const RegraIcms& regra, const std::string& ufOrigem, const std::string& ufDestino,
                                int regime) {
  OperacaoIcms op;
  op.destino = DestinoOperacao(ufOrigem, ufDestino);
  op.aliquota = regra.aliquota;
  // The CFOP keeps its family (the last three digits) and takes the digit of the
  // destination: 5/6/7 for an outgoing operation, 1/2/3 for an entry.
  op.cfop = Apara(regra.cfop);
  if (op.cfop.size() == 4) {
    const char grupo = op.cfop[0];
    if (grupo >= '5' && grupo <= '7') op.cfop[0] = static_cast<char>('4' + op.destino);
    if (grupo >= '1' && grupo <= '3') op.cfop[0] = static_cast<char>('0' + op.destino);
  }
  std::string cst = Apara(regra.cst);
  if (cst.size() == 2) cst = "0" + cst;
  const char origem = cst.empty() ? '0' : cst[0];
  const std::string tributacao = cst.size() == 3 ? cst.substr(1) : "";
  const bool tributada = !op.aliquota.IsNull() && op.aliquota.AsFloat() > 0;
  if (op.destino == 3) {
    // Exports are immune from ICMS.
    cst = std::string(1, origem) + "41";
    op.aliquota = db::Value(0);
  } else if (op.destino == 2 && tributada) {
    // Imported goods (origin 1, 2, 3 or 8) 4 %; from the South and Southeast to
    // the other states 7 %; otherwise 12 %.
    if (origem == '1' || origem == '2' || origem == '3' || origem == '8')
      op.aliquota = db::Value(4);
    else if (SulSudeste(Apara(ufOrigem)) && !SulSudeste(Apara(ufDestino)))
      op.aliquota = db::Value(7);
    else
      op.aliquota = db::Value(12);
  }
  if (regime == 1) {
    // The simple national regime highlights no ICMS: the CSOSN says why.
    if (op.destino == 3)
      cst = "300";
    else if (tributacao == "40" || tributacao == "41" || tributacao == "50")
      cst = "400";
    else
      cst = "102";
    op.aliquota = db::Value(0);
  }
  op.cst = cst;
  return op;
}

}  // namespace database::packages
