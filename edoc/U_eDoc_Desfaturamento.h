#pragma once
// Undoing the billing of load lists from the manager's load-list page
// ("Desfazer Faturamento", TF_eDoc_Frame::btnDesfazerClick in
// U_eDoc_Desfaturamento.cpp): the reclassification webhook of the
// outside-service integrations is told first, the database package undoes
// the billing, and for an order that is not a redelivery the retained ICMS-ST
// units the exit used go back to the other exits of the same purchase item
// before the exit's control rows are deleted; all of one row in one
// transaction.
#include <functional>
#include <memory>
#include <string>

// The reclassification webhook (integration "VelmorraWebhooks", resource
// "Reclassificacao"). Post_Reclassificacao answers "OK" when the post was
// accepted (and when there is nothing to post), else the error text.
class IReclassificacaoWebhook {
public:
  virtual ~IReclassificacaoWebhook() = default;
  virtual std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                           const std::string& ATipoReclassificacao,
                                           const std::string& AJsonRetorno) = 0;
};

using FabricaReclassificacaoWebhook = std::function<std::unique_ptr<IReclassificacaoWebhook>()>;

// Empty in this version (the integrations are not installed): a load list
// that needs the webhook is refused with the "not available" text. Tests put
// fakes in.
FabricaReclassificacaoWebhook& FabricaReclassificacaoEdoc();
